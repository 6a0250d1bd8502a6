#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"

namespace fr {

/// An audio backend whose device opens on a worker thread, so the first frame does not wait for
/// it (probing a sound device takes a tenth of a second or more). Until the device is there it
/// keeps every voice's state as the silent backend does; on the first call after the device
/// opened (on the main thread) it hands over: each voice gets a voice of the device at its
/// volume, and the voices still playing (loops, and clips whose length has not yet passed)
/// start there, so the game's first sounds and its music are heard, only late. From then on
/// every call goes to the device's backend. When the device cannot be opened the game plays on
/// silently and `failure()` says why. Calls from the main thread only.
class DeferredAudioBackend final : public AudioBackend {
 public:
  /// What opens the device: runs once, on the worker thread. Null (with the reason in `why`)
  /// when there is no device.
  using Opener = std::function<std::unique_ptr<AudioBackend>(std::string* why)>;

  explicit DeferredAudioBackend(Opener open);
  /// Waits for the worker.
  ~DeferredAudioBackend() override;

  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  float PlaybackTime(VoiceId voice) const override;

  /// Hands over to the device when it has opened. True once the device's backend is in use.
  bool Poll() const;
  /// Waits until the worker is done, then hands over (tests, and a host that must know).
  bool Wait();
  /// The device's backend once handed over, else null.
  AudioBackend* device() const { return device_.get(); }
  /// Why there is no device ("" while opening or once open).
  const std::string& failure() const { return failure_; }

 private:
  void HandOver() const;

  struct Voice {
    VoiceId device = 0;  // the device's voice, once handed over
    bool loop = false;
  };
  // The hand-over may happen on any call, a reading one too (the sources ask IsPlaying every
  // frame), so the state it moves is mutable.
  mutable std::map<VoiceId, Voice> voices_;       // in id order, so the hand-over is in the order voices were made
  mutable SilentAudioBackend waiting_;            // the state until the device is there
  mutable std::unique_ptr<AudioBackend> opened_;  // written by the worker before done_
  mutable std::unique_ptr<AudioBackend> device_;
  std::string why_;
  mutable std::string failure_;
  std::atomic<bool> done_{false};
  mutable bool handedOver_ = false;
  mutable std::thread worker_;
};

}  // namespace fr
