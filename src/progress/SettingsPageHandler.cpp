#include "progress/SettingsPageHandler.h"

#include "level/UIManager.h"
#include "platform/core/Time.h"
#include "progress/SoundManager.h"
#include "progress/StaticVariables.h"

namespace fr {
namespace {

void ButtonSound() {
  if (SoundManager::Instance) SoundManager::Instance->PlayButtonPressedSound();
}

void Show(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

// A switch is on only when it holds exactly 1; a press turns an on switch off and anything
// else on.
void Toggle(const IntPref& toggle) { toggle = toggle == 1 ? 0 : 1; }

}  // namespace

void SettingsPageHandler::Awake() {
  Show(SettingsObj, false);
  Instance = this;
}

void SettingsPageHandler::Open() {
  Show(SettingsObj, true);
  SetBtnStatus();
}

void SettingsPageHandler::SetBtnStatus() {
  for (const Ref<GameObject>* o :
       {&G_Sounds_On, &G_Sounds_Off, &G_Music_On, &G_Music_Off, &G_Vibration_On, &G_Vibration_Off})
    Show(*o, false);
  Show(StaticVariables::SoundOnOff == 1 ? G_Sounds_On : G_Sounds_Off, true);
  Show(StaticVariables::MusicOnOff == 1 ? G_Music_On : G_Music_Off, true);
  Show(StaticVariables::VibrationOnOff == 1 ? G_Vibration_On : G_Vibration_Off, true);
}

void SettingsPageHandler::CloseBtn() {
  ButtonSound();
  if (UIManager::GameStarted()) Time::timeScale = 1;
  Show(SettingsObj, false);
}

void SettingsPageHandler::SoundOnOffClick() {
  ButtonSound();
  Toggle(StaticVariables::SoundOnOff);
  SetBtnStatus();
  if (SoundManager::Instance) SoundManager::Instance->SetSound();
}

void SettingsPageHandler::MusicOnOffClick() {
  ButtonSound();
  Toggle(StaticVariables::MusicOnOff);
  SetBtnStatus();
  if (SoundManager::Instance) SoundManager::Instance->SetMusic();
}

void SettingsPageHandler::VibrationOnOffClick() {
  ButtonSound();
  Toggle(StaticVariables::VibrationOnOff);
  SetBtnStatus();
}

void SettingsPageHandler::RateUsClick() {
  ButtonSound();
  if (onRateUs) onRateUs();
}

void SettingsPageHandler::PrivacyPolicyClick() {
  ButtonSound();
  if (onPrivacyPolicy) onPrivacyPolicy();
}

}  // namespace fr
