#pragma once
// The pages that follow a level in the game scene: the level-complete page (with its
// new-character page and magic box) and the level-fail page.
#include <nlohmann/json.hpp>
#include <vector>

/// The root objects of the end pages, in drawing order.
std::vector<nlohmann::ordered_json> EndPageObjects();
