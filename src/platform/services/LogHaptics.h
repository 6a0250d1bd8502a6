#pragma once
#include "platform/services/Haptics.h"

namespace fr {

/// Haptics for desktops and headless runs, which have no vibrator: each request becomes one
/// log line ("haptics: vibrate", "haptics: tick") and is counted, so tests can read what the
/// game asked of the device.
class LogHaptics final : public Haptics {
 public:
  void Vibrate() override;
  void HapticTick() override;

  /// Vibrate requests since this object was made.
  int vibrateCount() const { return vibrates_; }
  /// HapticTick requests since this object was made.
  int tickCount() const { return ticks_; }

 private:
  int vibrates_ = 0;
  int ticks_ = 0;
};

}  // namespace fr
