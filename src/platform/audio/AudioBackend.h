#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace fr {

/// Identifies one voice of an audio backend: one AudioSource's channel. 0 is never a voice.
using VoiceId = uint32_t;

/// What makes the sound: voices that each play one clip at a time at their own volume.
///
/// The backend is a static service, like the preference store: the host installs one with
/// Set() before the first scene (SDL_mixer on desktop and Android); until then, and whenever
/// null is installed, a SilentAudioBackend keeps the same state without making a sound, which
/// is what tests and headless runs use. Every AudioSource holds one voice of the backend that
/// was installed when it first needed one; installing another backend drops the old voices
/// (each source takes a new voice on its next call). Main thread only.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// A new, silent voice at volume 1.
  virtual VoiceId CreateVoice() = 0;
  /// Stops and forgets `voice`. Unknown voices are ignored by every call.
  virtual void DestroyVoice(VoiceId voice) = 0;
  /// Plays `clip` on `voice` from its start, cutting off whatever the voice played. A looping
  /// voice plays until Stop; another one until the clip's length has passed.
  virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop) = 0;
  /// Stops `voice`; it keeps its volume.
  virtual void Stop(VoiceId voice) = 0;
  /// Volume of `voice`, 0 (silent) .. 1 (the clip as recorded); takes effect at once, also
  /// while playing.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  /// True from Play until Stop, or until a non-looping clip has played to its end.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  /// Seconds into the clip being played (wrapping for a loop); 0 when not playing.
  virtual float PlaybackTime(VoiceId voice) const = 0;

  /// The installed backend (a silent one when none was installed).
  static AudioBackend& Get();
  /// Installs `backend` for every later call; null installs a fresh SilentAudioBackend.
  static void Set(std::unique_ptr<AudioBackend> backend);
  /// Counts installs, so a voice can tell that the backend it came from is gone.
  static uint32_t Generation();
};

}  // namespace fr
