#pragma once
#include "platform/core/Math.h"

namespace fr {

/// Where a touch is in its life during the current frame.
enum class TouchPhase {
  Began,       ///< the finger went down this frame
  Moved,       ///< it moved since the last frame
  Stationary,  ///< it is down and did not move
  Ended,       ///< it was lifted this frame (the touch is gone next frame)
  Canceled     ///< the system took it away this frame (treated as lifted)
};

/// One finger on the screen, as the game reads it through Input::GetTouch. The mouse (or the
/// first finger) is finger 0.
struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};       ///< screen pixels, origin bottom-left
  Vec2 deltaPosition{0, 0};  ///< pixels moved since the last frame (0 on Began)
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace fr
