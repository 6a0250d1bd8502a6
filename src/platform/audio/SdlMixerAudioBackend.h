#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace fr {

/// The audio backend that makes sound, on the desktop and on phones: SDL2_mixer, one mixer
/// channel per voice (the channel count grows as sources ask for voices; a destroyed voice's
/// channel is reused). Clips are loaded with Mix_LoadWAV from the clip's file the first time
/// they are played and kept for the backend's life. A clip whose samples cannot be loaded
/// plays silently for its length, as the silent backend would. Main thread only.
class SdlMixerAudioBackend final : public AudioBackend {
 public:
  /// Opens the audio device (44.1 kHz stereo, clips converted as they load). Null, with the
  /// reason in `error`, when there is no audio device.
  static std::unique_ptr<SdlMixerAudioBackend> Open(std::string* error = nullptr);
  /// Open() run on a thread SDL makes, waiting for it: for a caller off the main thread (the
  /// deferred backend's worker). SDL keeps per-thread data (its error text) that it frees only
  /// for its own threads, so a plain thread that opened the device would leave it behind.
  static std::unique_ptr<SdlMixerAudioBackend> OpenOnSdlThread(std::string* error = nullptr);
  ~SdlMixerAudioBackend() override;

  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  float PlaybackTime(VoiceId voice) const override;

  /// The volume last set on `voice` (0 for an unknown one).
  float Volume(VoiceId voice) const;
  /// The mixer channel `voice` plays on, or −1.
  int ChannelOf(VoiceId voice) const;
  /// Mixer channels allocated so far.
  int channelCount() const;
  /// Clips whose samples are loaded.
  int loadedClips() const;

 private:
  SdlMixerAudioBackend();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fr
