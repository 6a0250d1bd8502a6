#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace fr {

/// The interface's reference canvas: a portrait 1080 × 1920 area, scaled to fit the window.
inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

/// An axis-aligned rectangle in canvas pixels, origin at the canvas's bottom-left, y up.
struct CanvasRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

/// The four corners of a drawn quad in canvas pixels: bottom-left, bottom-right, top-right,
/// top-left of the picture (a turned or scaled rect transform gives them turned or scaled).
using CanvasCorners = std::array<Vec2, 4>;
inline CanvasCorners CornersOf(const CanvasRect& r) {
  return {Vec2(r.x, r.y), Vec2(r.x + r.width, r.y), Vec2(r.x + r.width, r.y + r.height), Vec2(r.x, r.y + r.height)};
}

/// Where text sits in its rectangle (each line aligned on its own).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// The named vector pictures the interface is drawn with (no art files): each is drawn in
/// its quad by a distance-field shader in the draw colour with darker and lighter shades of it.
enum class SpriteShape {
  Square,  ///< the plain quad
  Button,  ///< rounded rectangle, lighter at the top (corner radius a quarter of the short side)
  Circle,
  Ring,
  Star,   ///< five points, one up
  Coin,   ///< a disc with a rim and a stamped bar
  Lock,   ///< padlock: body and shackle
  Chest,  ///< treasure chest with lid band and clasp
  Hand,   ///< pointing hand, index finger up (tutorial hints)
  Arrow,  ///< points right (+x); turn the corners for other directions
  Close,  ///< an X
  Check,  ///< a tick
  Gear,   ///< settings wheel
  Play    ///< triangle pointing right
};
inline constexpr int kSpriteShapeCount = int(SpriteShape::Play) + 1;

/// The shape's name as content writes it: "square", "button", "star", ...
std::string_view SpriteShapeName(SpriteShape shape);
/// Reads a shape name, case-insensitively; empty when there is no such shape.
std::optional<SpriteShape> SpriteShapeFromName(std::string_view name);

/// How a fill amount below 1 cuts a picture.
enum class FillMethod {
  Horizontal,  ///< shown from the left edge up to the fill share of the width
  Vertical,    ///< from the bottom edge up
  Radial360    ///< a clockwise sweep from 12 o'clock
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array names{"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array names{"Horizontal", "Vertical", "Radial360"};
};
template <>
struct EnumNames<SpriteShape> {
  static constexpr std::array names{"Square", "Button", "Circle", "Ring",  "Star",  "Coin", "Lock",
                                    "Chest",  "Hand",   "Arrow",  "Close", "Check", "Gear", "Play"};
};

}  // namespace fr
