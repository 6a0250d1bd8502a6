/*
 * Computes the far end once and leaves the endless swing to a single tween.
 */
#include "runners/PingPongMove.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace fr {

void PingPongMove::Start() {
  // Equal ends tell readers of the swing that a `back` object does not move. For `side`, a start
  // at x = 2 with `endPosVal` 3 ends at x = 5.
  from_ = to_ = transform().position();
  if (_dir == direction::back) return;
  const Vec3 axis = _dir == direction::side ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
  const Vec3 end = transform().position() + axis * endPosVal;
  to_ = end;
  Tween::MoveTo(gameObject(), end,
                TweenArgs{.time = duration, .ease = Ease::easeInOutQuart, .loop = LoopType::pingPong});
}

}  // namespace fr
