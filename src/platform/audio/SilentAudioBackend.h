#pragma once
#include <memory>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace fr {

/// The audio backend of tests and headless runs: no device, no sound, the same state as a
/// real one. A voice's play time runs on the unscaled clock (Time::unscaledTime), as heard
/// sound does: a non-looping clip stops counting as playing once its length has passed, even
/// at time scale 0; a looping one plays until stopped. A silent clip (length 0) that does not
/// loop is over as soon as it starts.
class SilentAudioBackend final : public AudioBackend {
 public:
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  float PlaybackTime(VoiceId voice) const override;

  /// The volume last set on `voice` (1 for a new voice; 0 for an unknown one).
  float Volume(VoiceId voice) const;
  /// The clip last played on `voice`, or null.
  std::shared_ptr<const AudioClip> Clip(VoiceId voice) const;
  /// Number of live voices.
  size_t VoiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float startedAt = 0;  // unscaled seconds
    bool loop = false;
    bool playing = false;
  };
  float Elapsed(const Voice& v) const;

  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace fr
