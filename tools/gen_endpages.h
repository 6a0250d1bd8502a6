#pragma once
// The pages that follow a level in the game scene: the level-complete page (with its
// new-character page and magic box) and the level-fail page.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

/// The root objects of the end pages, in drawing order; `characterNames` are the eighteen
/// characters' display names, by index (the new-character page names its offer).
std::vector<nlohmann::ordered_json> EndPageObjects(const std::vector<std::string>& characterNames);
