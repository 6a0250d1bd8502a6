/*
 * Replays a scale-in from zero on activation, unless the once-only setting has used up its turn.
 */
#include "menus/ScaleTweenAnim.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace fr {

void ScaleTweenAnim::OnEnable() {
  if (IsAnimOncePerSceneActive && Animcount > 0) return;
  Tween::Stop(gameObject());
  // ScaleFrom ends at the current scale, so an interrupted pop must be stopped and reset first.
  transform().localScale = DefaultScaleValue;
  Tween::ScaleFrom(gameObject(), TweenAxes{.x = 0, .y = 0},
                   {.time = AnimTime, .delay = AnimDelay, .ease = tweenType, .isLocal = true});
  ++Animcount;
}

}  // namespace fr
