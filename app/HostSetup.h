#pragma once
#include <filesystem>
#include <string>

#include "HostOptions.h"
#include "play/LevelRunner.h"

namespace fr {

/// Points downloads at the data folder and the configuration fetches at `--config-server`
/// (a server on this machine counts as reachable: the system check ignores loopback).
void ApplyNetworkOptions(const HostOptions& options, const std::filesystem::path& dataDir);

/// Installs the desktop notification service; with `--notification DATA` the game opens as if
/// the player had tapped a notification carrying DATA ("Reward" or "General").
void ApplyNotificationOptions(const HostOptions& options);

/// The level runner's options for `--level`/`--levels` as both hosts play them: the autopilot,
/// the seed, one level staying on its page (a range goes on as a player would) and the
/// `--input` script. False, with the one line said on stderr, when the script cannot be read.
bool LevelRunOptions(const HostOptions& options, LevelRunner::Options& run);

/// Tells the error that stopped a run (a content error, most often) as one line on stderr,
/// also with --quiet; a line the log has already echoed is not told twice. Returns 2, the exit
/// code for it.
int TellRunError(const std::string& error);

}  // namespace fr
