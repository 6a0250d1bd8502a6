#pragma once
#include "platform/core/Math.h"

namespace fr {

/// What a pointer event of the interface carries.
struct PointerEventData {
  Vec2 position;  ///< where the pointer is, in reference-canvas pixels
};

/// The interface's pointer events. A component that also derives from PointerHandler receives
/// them: `OnPointerDown` when a press lands on its object's picture, `OnPointerUp` when that same
/// press ends, wherever the pointer is then (so a pressed look always ends). The press goes to
/// the topmost picture of all canvases under the pointer; from that picture's object up to its
/// canvas, the first object with an enabled handler takes the press, and every enabled handler on
/// it gets both events. Pointer up comes before the button's click of the same release.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
};

}  // namespace fr
