/*
 * Turns the first touch, and optionally the arrow keys, into four shared swipe flags. A touch is
 * remembered when it begins and judged when it ends, by duration, length and main direction.
 */
#include "runners/SwipeInput.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace fr {

void SwipeInput::Update() {
  // A flag lasts until the next update, so readers have to look every frame.
  swipedRight = swipedLeft = swipedUp = swipedDown = false;

  if (Input::touchCount() > 0) {
    const Touch t = Input::GetTouch(0);
    // Distances in screen widths on both axes, so a swipe is as long up as across.
    const float width = float(Input::screenWidth());
    if (t.phase == TouchPhase::Began) {
      startPos = t.position / width;
      startPixels_ = t.position;
      startTime = Time::time;
    } else if (t.phase == TouchPhase::Ended && Time::time - startTime <= MAX_SWIPE_TIME) {
      // On a screen 1000 pixels wide, a drag of (60, -120) gives (0.06, -0.12): a swipe down, if
      // long enough. Equal x and y count as vertical.
      const Vec2 d = (t.position - startPixels_) / width;
      if (glm::length(d) >= MIN_SWIPE_DISTANCE) {
        if (std::fabs(d.x) > std::fabs(d.y)) {
          if (d.x > 0) {
            swipedRight = true;
            Log::Info("swiped right");
          } else {
            swipedLeft = true;
            Log::Info("swiped left");
          }
        } else if (d.y > 0) {
          swipedUp = true;
          Log::Info("swiped up");
        } else {
          swipedDown = true;
          Log::Info("swiped down");
        }
      }
    }
  }

  // Keys are combined with the touch result, so they never cancel a swipe.
  if (debugWithArrowKeys) {
    swipedRight = swipedRight || Input::GetKeyDown(Key::RightArrow);
    swipedLeft = swipedLeft || Input::GetKeyDown(Key::LeftArrow);
    swipedUp = swipedUp || Input::GetKeyDown(Key::UpArrow);
    swipedDown = swipedDown || Input::GetKeyDown(Key::DownArrow);
  }
}

void SwipeInput::OnDestroy() {
  // The flags are shared; a recogniser that goes leaves no swipe behind.
  swipedRight = swipedLeft = swipedUp = swipedDown = false;
}

}  // namespace fr
