/*
 * Clamps both window sizes to at least 1 first, so the scale it later divides by stays above zero.
 */
#include "platform/render/CanvasViewport.h"

#include <algorithm>

namespace fr {

CanvasViewport CanvasViewport::Fit(int width, int height) {
  CanvasViewport v;
  const float w = float(std::max(width, 1)), h = float(std::max(height, 1));
  v.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
  v.offset = Vec2((w - kCanvasWidth * v.scale) * 0.5f, (h - kCanvasHeight * v.scale) * 0.5f);
  // At 1080 × 2400, scale is 1 and spare.y is 240.
  v.spare = Vec2(std::clamp(w / v.scale, kCanvasWidth, kMaxWidth) - kCanvasWidth,
                 std::clamp(h / v.scale, kCanvasHeight, kMaxHeight) - kCanvasHeight) *
            0.5f;
  return v;
}

}  // namespace fr
