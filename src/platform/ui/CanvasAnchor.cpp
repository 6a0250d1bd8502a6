/*
 * Maps an edge to one sign per axis, y up, which Canvas::AnchorShiftOf sums along the parent chain
 * into one shift.
 */
#include "platform/ui/CanvasAnchor.h"

namespace fr {

Vec2 CanvasAnchor::Direction() const {
  switch (edge) {
    case CanvasEdge::Top:
      return {0, 1};
    case CanvasEdge::Bottom:
      return {0, -1};
    case CanvasEdge::Left:
      return {-1, 0};
    case CanvasEdge::Right:
      return {1, 0};
    case CanvasEdge::TopLeft:
      return {-1, 1};
    case CanvasEdge::TopRight:
      return {1, 1};
    case CanvasEdge::BottomLeft:
      return {-1, -1};
    case CanvasEdge::BottomRight:
      return {1, -1};
    // Falls to the zero return, so it adds nothing to a parent's direction.
    case CanvasEdge::Fill:
      break;
  }
  return {0, 0};
}

}  // namespace fr
