#include "HostSetup.h"

#include <memory>

#include "ads/AdManager.h"
#include "platform/net/DataFolder.h"
#include "platform/net/Net.h"
#include "platform/services/DesktopNotifications.h"

namespace fr {

void ApplyNetworkOptions(const HostOptions& options, const std::filesystem::path& dataDir) {
  DataFolder::Set(dataDir);
  if (options.configServer.empty()) return;
  AdManager::OverrideConfigServer(options.configServer);
  const std::string& url = options.configServer;
  if (url.find("://127.") != std::string::npos || url.find("://localhost") != std::string::npos)
    Net::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
}

void ApplyNotificationOptions(const HostOptions& options) {
  auto service = std::make_unique<DesktopNotifications>();
  if (!options.notification.empty()) service->SetOpeningNotification(options.notification);
  LocalNotifications::Set(std::move(service));
}

}  // namespace fr
