#pragma once

namespace fr {

/// Registers the level-complete and level-fail pages with the type registry.
void RegisterEndPageTypes();

}  // namespace fr
