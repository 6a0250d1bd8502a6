#pragma once
#include <filesystem>

/// Writes the character shop's interface prefabs under `resources`: UI/ShopBlock.json (the
/// eighteen cards in six sets, next and previous) and UI/WatchVideoUpgradePopup.json.
void WriteShopContent(const std::filesystem::path& resources);
