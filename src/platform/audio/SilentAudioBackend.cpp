/*
 * Imitates playback without making sound, by noting when each voice started and comparing
 * Time::unscaledTime with the clip's length. No event marks the end of a clip: playing stays set,
 * and IsPlaying works out the end when asked. Calls on unknown voices do nothing or return an
 * empty value.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace fr {

VoiceId SilentAudioBackend::CreateVoice() {
  const VoiceId id = next_++;
  voices_.emplace(id, Voice{});
  return id;
}

void SilentAudioBackend::DestroyVoice(VoiceId voice) { voices_.erase(voice); }

void SilentAudioBackend::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  v.clip = std::move(clip);
  v.loop = loop;
  v.playing = true;
  v.startedAt = Time::unscaledTime;
}

void SilentAudioBackend::Stop(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.playing = false;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

// Never negative, even if the clock is set back after Play.
float SilentAudioBackend::Elapsed(const Voice& v) const { return std::max(0.0f, Time::unscaledTime - v.startedAt); }

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  const Voice& v = it->second;
  if (!v.playing) return false;
  if (v.loop) return true;
  const float length = v.clip ? v.clip->length() : 0.0f;
  return Elapsed(v) < length;
}

float SilentAudioBackend::PlaybackTime(VoiceId voice) const {
  if (!IsPlaying(voice)) return 0;
  const Voice& v = voices_.at(voice);
  const float length = v.clip ? v.clip->length() : 0.0f;
  // A looping clip of length 0 counts as playing, and fmod by 0 would give NaN.
  if (length <= 0) return 0;
  const float t = Elapsed(v);
  return v.loop ? std::fmod(t, length) : t;
}

float SilentAudioBackend::Volume(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.volume;
}

// The clip is kept after Stop or its end, so ask IsPlaying before starting it elsewhere, as the
// deferred backend's hand-over does.
std::shared_ptr<const AudioClip> SilentAudioBackend::Clip(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : it->second.clip;
}

}  // namespace fr
