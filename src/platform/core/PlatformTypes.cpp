#include "platform/audio/AudioTypes.h"
#include "platform/core/TypeRegistry.h"

namespace fr {

// Each engine subsystem registers its component types here, once per process.
void RegisterPlatformTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterAudioTypes();
}

}  // namespace fr
