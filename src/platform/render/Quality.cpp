/*
 * Keeps the quality presets in a constant table and the selected index in one variable shared
 * program-wide. Levels are clamped on the way in, so Current can index the table without checking.
 */
#include "platform/render/Quality.h"

#include <algorithm>
#include <array>

namespace fr {
namespace {

constexpr std::array<QualityLevel, Quality::kLevelCount> kLevels{{
    {"Low", 0, 0.5f, false},
    {"Medium", 2, 0.75f, true},
    {"High", 4, 1.0f, true},
}};

int selectedLevel = 1;

}  // namespace

void Quality::SetLevel(int level) { selectedLevel = std::clamp(level, 0, kLevelCount - 1); }
int Quality::GetLevel() { return selectedLevel; }
const QualityLevel& Quality::Current() { return kLevels[size_t(selectedLevel)]; }
const QualityLevel& Quality::Level(int level) { return kLevels[size_t(std::clamp(level, 0, kLevelCount - 1))]; }

}  // namespace fr
