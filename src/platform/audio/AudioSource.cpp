/*
 * Resolves the clip name to a shared clip, takes a backend voice when one is first needed and
 * passes play, stop and volume to it. Every use of a stored voice id first checks the backend
 * generation, since an id means nothing to a backend installed later.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace fr {

AudioSource::~AudioSource() {
  if (HasCurrentVoice()) AudioBackend::Get().DestroyVoice(voice_);
}

bool AudioSource::HasCurrentVoice() const { return voice_ != 0 && voiceGeneration_ == AudioBackend::Generation(); }

VoiceId AudioSource::Voice() {
  if (!HasCurrentVoice()) {
    voice_ = AudioBackend::Get().CreateVoice();
    voiceGeneration_ = AudioBackend::Generation();
    // A new voice has heard no volume yet; -1 lies outside 0..1, so the next ApplyVolume cannot
    // skip it.
    appliedVolume_ = -1;
  }
  return voice_;
}

void AudioSource::ApplyVolume() {
  const float v = std::clamp(volume, 0.0f, 1.0f);
  if (HasCurrentVoice() && v == appliedVolume_) return;
  AudioBackend::Get().SetVolume(Voice(), v);
  appliedVolume_ = v;
}

std::shared_ptr<const AudioClip> AudioSource::Clip() {
  if (clip.empty()) {
    loaded_.reset();
  } else if (!loaded_ || loaded_->name() != clip) {
    loaded_ = AudioClip::Load(clip);
  }
  return loaded_;
}

void AudioSource::Play() {
  auto c = Clip();
  if (!c) {
    Stop();
    return;
  }
  ApplyVolume();
  // Clip() returned non-null, so loaded_ is set here even though c is moved from.
  AudioBackend::Get().Play(Voice(), std::move(c), loop || loaded_->loop());
}

void AudioSource::Stop() {
  if (HasCurrentVoice()) AudioBackend::Get().Stop(voice_);
}

bool AudioSource::isPlaying() const { return HasCurrentVoice() && AudioBackend::Get().IsPlaying(voice_); }

float AudioSource::time() const { return HasCurrentVoice() ? AudioBackend::Get().PlaybackTime(voice_) : 0.0f; }

void AudioSource::SetVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
  // The check keeps a source that never played from taking a voice.
  if (HasCurrentVoice()) ApplyVolume();
}

}  // namespace fr
