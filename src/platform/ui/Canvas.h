#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fr {

class Button;
class CanvasPainter;

/// The root of a piece of interface on the 1080×1920 portrait reference canvas. Its active
/// descendants' Images, RawImages and Texts are drawn over the scene, in hierarchy order (later on top),
/// each centred at its position: the canvas's centre plus the local positions from the canvas
/// down, in canvas pixels. A tap goes to the topmost Image under it; when that Image's object
/// (or a parent below the canvas) has a Button, the button is clicked on release.
class Canvas : public Component {
 public:
  static constexpr float kWidth = 1080, kHeight = 1920;
  int sortingOrder = 0;  ///< canvases with a higher order draw later and take taps first

  void Awake() override;
  void Update() override;

  /// Canvas-pixel centre of `object` (a descendant of this canvas).
  Vec2 CentreOf(const GameObject& object) const;
  /// Draws this canvas's widgets.
  void Paint(CanvasPainter& painter) const;
  /// The button a tap at canvas point `p` reaches, if any (the topmost Image decides).
  Button* HitTest(Vec2 p) const;

 private:
  Ref<Button> pressed_;
};

}  // namespace fr
