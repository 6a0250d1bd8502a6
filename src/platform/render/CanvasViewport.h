#pragma once
#include "platform/core/Math.h"
#include "platform/render/CanvasTypes.h"

namespace fr {

/// Where the 1080 × 1920 canvas lands in a window: scaled by one factor to fit whole and
/// centred. The 3D scene fills the whole window; the interface lays itself out on the
/// reference, and what the window shows beyond it (above and below on a tall phone, at the
/// sides of a 3:4 tablet) is the canvas's spare room: objects with a CanvasAnchor hang on the
/// real window edges across it and full-window backdrops stretch over it. The spare room goes
/// up to the shapes the pages are laid out for (9:21 tall, 3:4 wide); a window wider or taller
/// still shows bars beyond that, where nothing of the interface is drawn or tapped.
struct CanvasViewport {
  /// The tallest and the widest canvas the interface covers: 9:21 and 3:4 at 1080 × 1920.
  static constexpr float kMaxHeight = kCanvasWidth * 21.0f / 9.0f, kMaxWidth = kCanvasHeight * 3.0f / 4.0f;
  /// Room kept free at the top and bottom of a tall phone (its notch, its status bar and its
  /// home indicator), canvas pixels, taken out of the spare room.
  static constexpr float kTallInset = 60;

  float scale = 1;    ///< window pixels per canvas pixel
  Vec2 offset{0, 0};  ///< window pixels from the bottom-left corner to the canvas's
  Vec2 spare{0, 0};   ///< canvas pixels shown beyond the reference on each side (x: left and right, y: below and above)

  /// The fit for a window of `width` × `height` pixels.
  static CanvasViewport Fit(int width, int height);
  /// Window pixels (origin bottom-left, as Input reports them) → canvas pixels.
  Vec2 ToCanvas(Vec2 screen) const { return (screen - offset) / scale; }
  /// Canvas pixels → window pixels.
  Vec2 ToScreen(Vec2 canvas) const { return canvas * scale + offset; }
  /// The canvas area the interface covers: the reference and its spare room.
  CanvasRect Visible() const { return {-spare.x, -spare.y, kCanvasWidth + 2 * spare.x, kCanvasHeight + 2 * spare.y}; }
  /// How far an object anchored at `edge` (−1 left or bottom, 0 centre, 1 right or top, per
  /// axis) moves from its reference place, so it keeps its distance from the window's edge (and,
  /// on a tall phone, from the safe inset inside it).
  Vec2 AnchorShift(Vec2 edge) const { return edge * Reach(); }
  /// The distance an anchored object moves toward the edge it hangs on.
  Vec2 Reach() const { return {spare.x, spare.y - SafeInset()}; }
  /// The room kept free at the top and at the bottom of the window, canvas pixels.
  float SafeInset() const { return spare.y < kTallInset ? spare.y : kTallInset; }
};

}  // namespace fr
