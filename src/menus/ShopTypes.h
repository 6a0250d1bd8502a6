#pragma once

namespace fr {

/// Registers the character shop's component types (UpgradeController, UpgradeBtnsController,
/// Watchvideoupgradescript) with the type registry. Safe to call more than once.
void RegisterShopTypes();

}  // namespace fr
