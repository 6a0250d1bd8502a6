/*
 * Plays the game's sounds from a list of audio sources addressed by slot, with volumes set from
 * two saved switches: music for the three music slots, sound for the others. Start applies both,
 * and a later switch change is heard once SetSound or SetMusic runs. The end and fail sounds fade
 * the background music out in a coroutine, one volume step per frame.
 */
#include "progress/SoundManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "progress/StaticVariables.h"

namespace fr {

bool SoundManager::IsMusicSlot(int index) {
  return index == kBackgroundMusic || index == kEndMusic || index == kFailJingle;
}

void SoundManager::Awake() {
  // A manager already in place keeps the role; a second one does not replace it.
  if (!Instance) Instance = this;
  if (int(audioSource.size()) != kSlotCount)
    Log::Error("SoundManager '" + gameObject().Path() + "': " + std::to_string(kSlotCount) +
               " audio sources expected, " + std::to_string(audioSource.size()) + " given");
}

void SoundManager::Start() {
  SetMusic();
  SetSound();
}

AudioSource* SoundManager::Slot(int index) const {
  if (index < 0 || index >= int(audioSource.size())) {
    Log::Error("SoundManager: no sound in slot " + std::to_string(index));
    return nullptr;
  }
  return audioSource[size_t(index)].Get();
}

void SoundManager::PlaySound(int Index) {
  if (AudioSource* s = Slot(Index)) s->Play();
}

void SoundManager::PlayButtonPressedSound() { PlaySound(kButtonPressed); }

void SoundManager::PlayButtonSound() {
  if (SoundManager* s = Instance.Get()) s->PlayButtonPressedSound();
}

void SoundManager::PlayBGMusicOne() { PlaySound(kBackgroundMusic); }

void SoundManager::PlayEndSound() {
  // Both fades run side by side, so the end music rises while the background music sinks.
  if (AudioSource* music = Slot(kBackgroundMusic)) StartCoroutine(LowerVolume(music));
  if (AudioSource* end = Slot(kEndMusic)) StartCoroutine(IncreaseVolume(end));
}

void SoundManager::PlayFailSound() {
  if (AudioSource* music = Slot(kBackgroundMusic)) StartCoroutine(LowerVolume(music));
  PlaySound(kFailJingle);
}

void SoundManager::SetSound() {
  const float v = StaticVariables::SoundOnOff == 1 ? 1.0f : 0.0f;
  for (int i = 0; i < int(audioSource.size()); ++i)
    if (!IsMusicSlot(i))
      if (AudioSource* s = audioSource[size_t(i)].Get()) s->SetVolume(v);
}

void SoundManager::SetMusic() {
  const float v = StaticVariables::MusicOnOff == 1 ? 1.0f : 0.0f;
  for (int i : {kBackgroundMusic, kEndMusic, kFailJingle})
    if (i < int(audioSource.size()))
      if (AudioSource* s = audioSource[size_t(i)].Get()) s->SetVolume(v);
}

Routine SoundManager::LowerVolume(Ref<AudioSource> audio) {
  for (;;) {
    AudioSource* s = audio.Get();
    if (!s) co_return;
    // Each frame takes a tenth of what is left (1, 0.9, 0.81, ...), which nears 0 ever more
    // slowly; from 1 it takes 38 steps to pass 0.02 and stop.
    if (s->volume <= 0.02f) {
      s->Stop();
      co_return;
    }
    s->SetVolume(Lerp(s->volume, 0.0f, 0.1f));
    co_await NextFrame();
  }
}

Routine SoundManager::IncreaseVolume(Ref<AudioSource> audio) {
  if (AudioSource* s = audio.Get()) s->Play();
  for (;;) {
    AudioSource* s = audio.Get();
    // Checked every frame, so switching music off mid-fade ends it instead of raising the volume
    // SetMusic has just zeroed. A source already at 1 just plays.
    if (!s || StaticVariables::MusicOnOff != 1 || s->volume >= 1.0f) co_return;
    float next = Lerp(s->volume, 1.0f, 0.1f);
    // Ten percent of the last gap below 1 rounds away in float and the fade would step
    // forever one unit short of 1; that last unit is inaudible, so land on 1.
    if (next <= s->volume) next = 1.0f;
    s->SetVolume(next);
    co_await NextFrame();
  }
}

}  // namespace fr
