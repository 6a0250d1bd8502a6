/*
 * Owns the installed notification service, created on first use as a DesktopNotifications. Set
 * destroys the previous service, so callers should fetch it through Get each time.
 */
#include "platform/services/LocalNotifications.h"

#include "platform/services/DesktopNotifications.h"

namespace fr {
namespace {
std::unique_ptr<LocalNotifications>& Installed() {
  static std::unique_ptr<LocalNotifications> service = std::make_unique<DesktopNotifications>();
  return service;
}
}  // namespace

LocalNotifications& LocalNotifications::Get() { return *Installed(); }

void LocalNotifications::Set(std::unique_ptr<LocalNotifications> service) {
  Installed() = service ? std::move(service) : std::make_unique<DesktopNotifications>();
}

}  // namespace fr
