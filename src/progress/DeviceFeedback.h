#pragma once

namespace fr {

/// The device feedback that course pieces ask for when they touch a player runner, with the
/// game's vibration switch applied: explosions vibrate only while the switch is on, obstacle
/// clicks are never switched off.
class DeviceFeedback {
 public:
  /// Vibrates once (the device's default vibration) when StaticVariables::VibrationOnOff is 1;
  /// returns whether the device was asked.
  static bool Vibrate();
  /// A short haptic click (Android's VIRTUAL_KEY feedback), whatever the switch says.
  static void HapticTick();
};

}  // namespace fr
