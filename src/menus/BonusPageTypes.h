#pragma once

namespace fr {

/// Registers the bonus pages of the level-complete screen (the new-character page and the
/// magic box) with the type registry.
void RegisterBonusPageTypes();

}  // namespace fr
