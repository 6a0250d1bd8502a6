#pragma once

namespace fr {

/// Registers the level-play components (controller, interface, pages, finish, end fight).
void RegisterLevelTypes();

}  // namespace fr
