#include "HostSetup.h"

#include "ads/AdManager.h"
#include "platform/net/DataFolder.h"
#include "platform/net/Net.h"

namespace fr {

void ApplyNetworkOptions(const HostOptions& options, const std::filesystem::path& dataDir) {
  DataFolder::Set(dataDir);
  if (options.configServer.empty()) return;
  AdManager::OverrideConfigServer(options.configServer);
  const std::string& url = options.configServer;
  if (url.find("://127.") != std::string::npos || url.find("://localhost") != std::string::npos)
    Net::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace fr
