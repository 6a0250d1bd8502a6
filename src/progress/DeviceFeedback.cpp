/*
 * Passes feedback requests on to the platform's haptics; the saved vibration switch is read afresh
 * on each Vibrate.
 */
#include "progress/DeviceFeedback.h"

#include "platform/services/Haptics.h"
#include "progress/StaticVariables.h"

namespace fr {

bool DeviceFeedback::Vibrate() {
  if (StaticVariables::VibrationOnOff != 1) return false;
  Haptics::Get().Vibrate();
  return true;
}

void DeviceFeedback::HapticTick() { Haptics::Get().HapticTick(); }

}  // namespace fr
