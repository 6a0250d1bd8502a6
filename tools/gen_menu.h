#pragma once
#include <filesystem>

/// Writes the menu scene "MenuScene" and the showroom's seventeen model templates
/// (resources/Showroom/<key>.json, made from the character models already written under
/// resources/Characters/).
void WriteMenuContent(const std::filesystem::path& contentRoot);
