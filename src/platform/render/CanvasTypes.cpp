/*
 * Converts sprite shapes to their lower-case content names and back, using one table for both
 * directions.
 */
#include "platform/render/CanvasTypes.h"

#include <cctype>
#include <string>

namespace fr {

std::string_view SpriteShapeName(SpriteShape shape) {
  // Indexed by the enum's value, so the order must follow SpriteShape: Star is 4 and finds "star".
  static constexpr std::array<std::string_view, kSpriteShapeCount> lower{"square", "button", "circle", "ring", "star",
                                                                         "coin",   "lock",   "chest",  "hand", "arrow",
                                                                         "close",  "check",  "gear",   "play"};
  return lower[size_t(shape)];
}

std::optional<SpriteShape> SpriteShapeFromName(std::string_view name) {
  std::string low(name);
  // tolower is undefined for negative values, which bytes above 127 can be as plain char.
  for (char& c : low) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (int i = 0; i < kSpriteShapeCount; ++i)
    if (SpriteShapeName(SpriteShape(i)) == low) return SpriteShape(i);
  return std::nullopt;
}

}  // namespace fr
