#pragma once
#include "HostOptions.h"

namespace fr {

/// Runs the game with no window: loads the scene, runs fixed 1/60 s frames, prints the log.
/// Returns the process exit code: 0 when the run went through, 2 for a content error.
int RunHeadless(const HostOptions& options);

}  // namespace fr
