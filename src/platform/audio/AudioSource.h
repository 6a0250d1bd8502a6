#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace fr {

/// Plays one clip on one voice of the installed AudioBackend.
///
/// The clip is named in content (`clip`, a file of content/sounds without ".wav") and read the
/// first time the source plays it. `volume` is the source's own and stays as set whether it
/// plays or not, so a source silenced by a switch plays silently. Sound runs on real time: the
/// time scale does not pause it. Switching the source or its object off stops it.
class AudioSource : public Component {
 public:
  /// Name of the clip, e.g. "button" for content/sounds/button.wav; empty: no sound.
  std::string clip;
  /// 0 (silent) .. 1 (as recorded). Written directly it reaches the backend at the end of the
  /// frame (LateUpdate); SetVolume applies it at once.
  float volume = 1;
  /// Plays the clip over and over until Stop. Read when Play starts the clip.
  bool loop = false;
  /// Plays the clip whenever the source is switched on (its object woken or activated).
  bool playOnAwake = false;

  AudioSource() = default;
  ~AudioSource() override;

  /// Plays the clip from its start; a clip already playing starts over.
  void Play();
  /// Stops the clip; nothing happens when it is not playing.
  void Stop();
  /// True from Play until Stop, or until a non-looping clip has played to its end.
  bool isPlaying() const;
  /// Seconds into the clip being played (wrapping for a loop); 0 when not playing.
  float time() const;
  /// Sets `volume` (clamped to 0..1) and applies it to the voice at once.
  void SetVolume(float v);
  /// The clip named by `clip` (loaded now if needed); null when `clip` is empty.
  std::shared_ptr<const AudioClip> Clip();
  /// The backend voice this source plays on; 0 before its first use (or after a backend change).
  VoiceId voiceId() const { return HasCurrentVoice() ? voice_ : 0; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  /// The voice of the installed backend, taken on first use or after a backend change.
  VoiceId Voice();
  /// True when the voice was taken from the backend installed now.
  bool HasCurrentVoice() const;
  void ApplyVolume();

  std::shared_ptr<const AudioClip> loaded_;  // the clip of `clip` when it was last resolved
  VoiceId voice_ = 0;
  uint32_t voiceGeneration_ = 0;
  float appliedVolume_ = -1;  // what the voice last heard; -1: nothing yet
};

}  // namespace fr
