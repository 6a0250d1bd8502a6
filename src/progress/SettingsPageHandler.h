#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace fr {

/// The settings page: the sound, music and vibration switches, each shown by an on or an off
/// indicator, and the links to rating and the privacy policy. Hidden when created; shown
/// between Open and CloseBtn. Its buttons bind the operations below by name.
class SettingsPageHandler : public Component {
 public:
  /// The scene's settings page (the last one created).
  static inline Ref<SettingsPageHandler> Instance;

  /// What the Rate Us button opens: the rating prompt sets this while it exists (capturing a
  /// Ref to itself, cleared when it goes). Null: the button only clicks.
  static inline std::function<void()> onRateUs;
  /// What the Privacy Policy button opens: the ad manager sets this while it exists (its
  /// privacy-policy address in the system browser). Null: the button only clicks.
  static inline std::function<void()> onPrivacyPolicy;

  /// The page itself.
  Ref<GameObject> SettingsObj;
  Ref<GameObject> G_Sounds_On;
  Ref<GameObject> G_Sounds_Off;
  Ref<GameObject> G_Music_On;
  Ref<GameObject> G_Music_Off;
  Ref<GameObject> G_Vibration_On;
  Ref<GameObject> G_Vibration_Off;

  /// Shows the page with the switches as saved. The in-level settings button calls it.
  void Open();
  /// Shows exactly one indicator per switch: "On" when the switch holds 1, else "Off".
  void SetBtnStatus();
  /// Closes the page; during a started level the game's time runs again (time scale 1).
  void CloseBtn();
  /// Turns sound effects off when on, else on (saved at once), and applies it.
  void SoundOnOffClick();
  /// Turns music off when on, else on (saved at once), and applies it.
  void MusicOnOffClick();
  /// Turns vibration off when on, else on (saved at once).
  void VibrationOnOffClick();
  /// Opens the rating prompt (onRateUs).
  void RateUsClick();
  /// Opens the privacy policy (onPrivacyPolicy).
  void PrivacyPolicyClick();

  void Awake() override;
};

}  // namespace fr
