#pragma once
#include "platform/core/Math.h"
#include "platform/render/CanvasTypes.h"

namespace fr {

/// Where the 1080 × 1920 canvas lands in a window: scaled by one factor to fit whole and
/// centred (letterboxed: bars at the sides of a wide window, above and below a tall one). The
/// 3D scene fills the whole window; only the interface keeps the reference shape.
struct CanvasViewport {
  float scale = 1;    ///< window pixels per canvas pixel
  Vec2 offset{0, 0};  ///< window pixels from the bottom-left corner to the canvas's

  /// The fit for a window of `width` × `height` pixels.
  static CanvasViewport Fit(int width, int height);
  /// Window pixels (origin bottom-left, as Input reports them) → canvas pixels.
  Vec2 ToCanvas(Vec2 screen) const { return (screen - offset) / scale; }
  /// Canvas pixels → window pixels.
  Vec2 ToScreen(Vec2 canvas) const { return canvas * scale + offset; }
};

}  // namespace fr
