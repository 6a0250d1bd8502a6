#pragma once
#include <memory>

namespace fr {

/// The device's vibrator and haptic feedback.
///
/// A static service: the host installs the platform's implementation with Set() (on Android:
/// the Vibrator service and View.performHapticFeedback); until then, and whenever null is
/// installed, a LogHaptics stands in. Strength and duration are the device's defaults. The
/// game's vibration switch is applied by the caller, not here. Main thread only.
class Haptics {
 public:
  /// Android's HapticFeedbackConstants.VIRTUAL_KEY: the short click of a virtual key press,
  /// the feedback HapticTick asks for.
  static constexpr int VIRTUAL_KEY = 1;

  virtual ~Haptics() = default;
  /// Vibrates once with the device vibrator's default vibration.
  virtual void Vibrate() = 0;
  /// A short haptic click of the view (feedback constant VIRTUAL_KEY).
  virtual void HapticTick() = 0;

  /// The installed haptics (a LogHaptics when none was installed).
  static Haptics& Get();
  /// Installs `haptics` for every later request; null installs a fresh LogHaptics.
  static void Set(std::unique_ptr<Haptics> haptics);
};

}  // namespace fr
