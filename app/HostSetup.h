#pragma once
#include <filesystem>

#include "HostOptions.h"

namespace fr {

/// Points downloads at the data folder and the configuration fetches at `--config-server`
/// (a server on this machine counts as reachable: the system check ignores loopback).
void ApplyNetworkOptions(const HostOptions& options, const std::filesystem::path& dataDir);

/// Installs the desktop notification service; with `--notification DATA` the game opens as if
/// the player had tapped a notification carrying DATA ("Reward" or "General").
void ApplyNotificationOptions(const HostOptions& options);

}  // namespace fr
