#pragma once

namespace fr {

/// Registers the menu scene's and the reward pages' component types, and installs the shared
/// coin-reward routine. Safe to call more than once.
void RegisterMenuTypes();

}  // namespace fr
