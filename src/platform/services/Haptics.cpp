/*
 * Owns the installed haptics, created on first use. Set destroys the previous object, so a
 * reference from Get must not be kept across it.
 */
#include "platform/services/Haptics.h"

#include "platform/services/LogHaptics.h"

namespace fr {
namespace {
std::unique_ptr<Haptics>& Installed() {
  static std::unique_ptr<Haptics> haptics = std::make_unique<LogHaptics>();
  return haptics;
}
}  // namespace

Haptics& Haptics::Get() { return *Installed(); }

void Haptics::Set(std::unique_ptr<Haptics> haptics) {
  Installed() = haptics ? std::move(haptics) : std::make_unique<LogHaptics>();
}

}  // namespace fr
