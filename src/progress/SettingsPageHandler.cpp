/*
 * Shows the settings page and flips the saved switches. A press on a switch stores the new value
 * first, then redraws the indicators from the store and, for sound and music, has the live
 * SoundManager apply it. Rating and privacy leave through callbacks that other modules set.
 */
#include "progress/SettingsPageHandler.h"

#include "platform/core/Time.h"
#include "progress/GameHooks.h"
#include "progress/SoundManager.h"
#include "progress/StaticVariables.h"

namespace fr {
namespace {

// A switch is on only when it holds exactly 1; a press turns an on switch off and anything
// else on.
void Toggle(const IntPref& toggle) { toggle = toggle == 1 ? 0 : 1; }

}  // namespace

void SettingsPageHandler::Awake() {
  SetActive(SettingsObj, false);
  Instance = this;
}

void SettingsPageHandler::Open() {
  SetActive(SettingsObj, true);
  SetBtnStatus();
}

void SettingsPageHandler::SetBtnStatus() {
  // All six go off first, so whatever showed before, the lines below leave one lit per switch.
  for (const Ref<GameObject>* o :
       {&G_Sounds_On, &G_Sounds_Off, &G_Music_On, &G_Music_Off, &G_Vibration_On, &G_Vibration_Off})
    SetActive(*o, false);
  SetActive(StaticVariables::SoundOnOff == 1 ? G_Sounds_On : G_Sounds_Off, true);
  SetActive(StaticVariables::MusicOnOff == 1 ? G_Music_On : G_Music_Off, true);
  SetActive(StaticVariables::VibrationOnOff == 1 ? G_Vibration_On : G_Vibration_Off, true);
}

void SettingsPageHandler::CloseBtn() {
  SoundManager::PlayButtonSound();
  // With no in-level interface bound, Ask answers false and the time scale is left alone.
  if (GameHooks::LevelStarted.Ask(false)) Time::timeScale = 1;
  SetActive(SettingsObj, false);
}

void SettingsPageHandler::SoundOnOffClick() {
  SoundManager::PlayButtonSound();
  Toggle(StaticVariables::SoundOnOff);
  SetBtnStatus();
  // SetSound reads the store, so it must follow the toggle.
  if (SoundManager::Instance) SoundManager::Instance->SetSound();
}

void SettingsPageHandler::MusicOnOffClick() {
  SoundManager::PlayButtonSound();
  Toggle(StaticVariables::MusicOnOff);
  SetBtnStatus();
  if (SoundManager::Instance) SoundManager::Instance->SetMusic();
}

void SettingsPageHandler::VibrationOnOffClick() {
  SoundManager::PlayButtonSound();
  Toggle(StaticVariables::VibrationOnOff);
  SetBtnStatus();
}

void SettingsPageHandler::RateUsClick() {
  SoundManager::PlayButtonSound();
  // Calling an empty std::function throws, hence the test.
  if (onRateUs) onRateUs();
}

void SettingsPageHandler::PrivacyPolicyClick() {
  SoundManager::PlayButtonSound();
  if (onPrivacyPolicy) onPrivacyPolicy();
}

}  // namespace fr
