/*
 * Describes AudioSource to the type registry, binding its four public fields and two operations by
 * name; a static flag makes every call after the first do nothing.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace fr {

void RegisterAudioTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Reflect<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop);
}

}  // namespace fr
