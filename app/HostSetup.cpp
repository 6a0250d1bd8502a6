/*
 * Carries the host options over into the services and the level runner, for the windowed and the
 * headless host alike. Both hosts apply the network and notification options before any scene
 * loads, and leave with code 2 when LevelRunOptions fails or TellRunError has reported an error.
 */
#include "HostSetup.h"

#include <cstdio>
#include <memory>

#include "ads/AdManager.h"
#include "platform/core/Log.h"
#include "platform/input/InputScript.h"
#include "platform/net/DataFolder.h"
#include "platform/net/Net.h"
#include "platform/services/DesktopNotifications.h"

namespace fr {

void ApplyNetworkOptions(const HostOptions& options, const std::filesystem::path& dataDir) {
  // Set ahead of the early return, because the data folder is needed without a configuration
  // server too.
  DataFolder::Set(dataDir);
  if (options.configServer.empty()) return;
  AdManager::OverrideConfigServer(options.configServer);
  const std::string& url = options.configServer;
  if (url.find("://127.") != std::string::npos || url.find("://localhost") != std::string::npos)
    Net::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
}

void ApplyNotificationOptions(const HostOptions& options) {
  auto service = std::make_unique<DesktopNotifications>();
  // Must come before the move below, which leaves service empty.
  if (!options.notification.empty()) service->SetOpeningNotification(options.notification);
  LocalNotifications::Set(std::move(service));
}

int TellRunError(const std::string& error) {
  if (!Log::Contains(error)) Log::Error(error);
  // With the log's echo off (--quiet) the line reaches stderr only from here.
  if (!Log::Echo()) std::fprintf(stderr, "error: %s\n", error.c_str());
  return 2;
}

bool LevelRunOptions(const HostOptions& options, LevelRunner::Options& run) {
  run.autopilot = options.autopilot;
  run.seed = options.seed;
  // Only a single level has lastLevel 0. A range of one, such as 5-5, has lastLevel 5 and keeps
  // the runner's own pageSeconds.
  if (options.lastLevel == 0) run.pageSeconds = -1;
  if (!options.inputFile.empty()) {
    InputScriptResult script = InputScript::Load(options.inputFile);
    if (!script.error.empty()) {
      std::fprintf(stderr, "flockrun: --input %s\n", script.error.c_str());
      return false;
    }
    run.input = std::move(script.events);
  }
  return true;
}

}  // namespace fr
