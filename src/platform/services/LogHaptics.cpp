/*
 * Counts each haptic request and writes it to the log instead of vibrating.
 */
#include "platform/services/LogHaptics.h"

#include "platform/core/Log.h"

namespace fr {

void LogHaptics::Vibrate() {
  ++vibrates_;
  Log::Info("haptics: vibrate");
}

void LogHaptics::HapticTick() {
  ++ticks_;
  Log::Info("haptics: tick");
}

}  // namespace fr
