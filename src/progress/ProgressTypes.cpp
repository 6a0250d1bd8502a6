/*
 * Ties text names to the fields and methods of the sound manager and the settings page in the type
 * registry, which is how content fills their references and buttons reach their operations. The
 * work is done once per process, however often it is asked for.
 */
#include "progress/ProgressTypes.h"

#include "platform/core/TypeRegistry.h"
#include "progress/SettingsPageHandler.h"
#include "progress/SoundManager.h"

namespace fr {

void RegisterProgressTypes() {
  static bool done = false;
  if (done) return;
  done = true;

  // These strings are what content refers to, so they must stay as they are even if a C++ member
  // is renamed.
  Reflect<SoundManager>("SoundManager")
      .Field("audioSource", &SoundManager::audioSource)
      .Op("PlaySound", &SoundManager::PlaySound)
      .Op("PlayButtonPressedSound", &SoundManager::PlayButtonPressedSound)
      .Op("PlayBGMusicOne", &SoundManager::PlayBGMusicOne)
      .Op("PlayEndSound", &SoundManager::PlayEndSound)
      .Op("PlayFailSound", &SoundManager::PlayFailSound)
      .Op("SetSound", &SoundManager::SetSound)
      .Op("SetMusic", &SoundManager::SetMusic);

  // onRateUs and onPrivacyPolicy are not listed because they are static callbacks that code sets,
  // not content.
  Reflect<SettingsPageHandler>("SettingsPageHandler")
      .Field("SettingsObj", &SettingsPageHandler::SettingsObj)
      .Field("G_Sounds_On", &SettingsPageHandler::G_Sounds_On)
      .Field("G_Sounds_Off", &SettingsPageHandler::G_Sounds_Off)
      .Field("G_Music_On", &SettingsPageHandler::G_Music_On)
      .Field("G_Music_Off", &SettingsPageHandler::G_Music_Off)
      .Field("G_Vibration_On", &SettingsPageHandler::G_Vibration_On)
      .Field("G_Vibration_Off", &SettingsPageHandler::G_Vibration_Off)
      .Op("Open", &SettingsPageHandler::Open)
      .Op("SetBtnStatus", &SettingsPageHandler::SetBtnStatus)
      .Op("CloseBtn", &SettingsPageHandler::CloseBtn)
      .Op("SoundOnOffClick", &SettingsPageHandler::SoundOnOffClick)
      .Op("MusicOnOffClick", &SettingsPageHandler::MusicOnOffClick)
      .Op("VibrationOnOffClick", &SettingsPageHandler::VibrationOnOffClick)
      .Op("RateUsClick", &SettingsPageHandler::RateUsClick)
      .Op("PrivacyPolicyClick", &SettingsPageHandler::PrivacyPolicyClick);
}

}  // namespace fr
