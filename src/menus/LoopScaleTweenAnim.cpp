#include "menus/LoopScaleTweenAnim.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace fr {

void LoopScaleTweenAnim::OnEnable() {
  // A re-activation during the delay starts the delay over.
  CancelInvoke("StartAnim");
  transform().localScale = Vec3(1);
  Invoke("StartAnim", _delay);
}

void LoopScaleTweenAnim::StartAnim() {
  Tween::Stop(gameObject());
  transform().localScale = Vec3(1);
  Tween::ScaleTo(gameObject(), TweenAxes{.x = _xx, .y = _yy},
                 {.time = _time, .ease = _easetype, .isLocal = true, .loop = _looptype});
}

}  // namespace fr
