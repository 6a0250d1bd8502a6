#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fr {

/// Which window edge an interface object hangs on.
enum class CanvasEdge { Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight, Fill };

/// Keeps an object of a screen canvas at its distance from the real window edges instead of the
/// reference canvas's: on a tall phone a Top object moves up by the spare room above the
/// reference (less the safe inset kept free for a notch), on a 3:4 tablet a Left object moves out
/// to the left edge. "Fill" keeps the object centred and grows its Image by the spare room on
/// every side: a page's dimmed backdrop covers the whole window at any shape. Content places the
/// object as on the 1080 × 1920 reference; the shift is added on top of the positions from the
/// canvas down (unscaled, since it is a distance on the screen).
class CanvasAnchor : public Component {
 public:
  CanvasEdge edge = CanvasEdge::Top;

  /// −1, 0 or 1 per axis: left or bottom, centre, right or top (Fill: 0, 0).
  Vec2 Direction() const;
};

}  // namespace fr
