#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fr {

/// A stand-alone swipe recogniser on the first touch: a touch lifted within MAX_SWIPE_TIME of
/// going down, at least MIN_SWIPE_DISTANCE screen widths from where it went down, is a swipe
/// in its main direction (vertical when |x| equals |y|). The flags are true for the one frame
/// the swipe ended. The arrow keys stand in for swipes while `debugWithArrowKeys` is set.
/// (The game's own jump and slide swipes are read by the level controller.)
class SwipeInput : public Component {
 public:
  static constexpr float MAX_SWIPE_TIME = 0.5f;       ///< seconds from down to up
  static constexpr float MIN_SWIPE_DISTANCE = 0.17f;  ///< screen widths, in any direction

  static inline bool swipedRight = false;
  static inline bool swipedLeft = false;
  static inline bool swipedUp = false;
  static inline bool swipedDown = false;

  bool debugWithArrowKeys = true;
  Vec2 startPos{0, 0};  ///< where the touch went down, in screen widths
  float startTime = 0;  ///< game time it went down, seconds

  void Update() override;
  void OnDestroy() override;

 private:
  Vec2 startPixels_{0, 0};  // the same point in pixels, so equal pixel deltas compare equal
};

}  // namespace fr
