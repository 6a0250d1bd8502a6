/*
 * Starts three tweens together on its own object, move, shrink and spin, aimed at the target's
 * position at that moment.
 */
#include "menus/StartAnim.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace fr {

void StartAnim::OnEnable() {
  GameObject* target = TargetObj.Get();
  if (!target) {
    Log::Error("StartAnim on '" + gameObject().Path() + "': no TargetObj to fly to");
    return;
  }
  // A scale tween still running on the target would overwrite the reset on the next line.
  Tween::Stop(*target);
  target->transform().localScale = Vec3(1);
  GameObject& self = gameObject();
  Tween::MoveTo(self, target->transform().localPosition,
                {.time = 1, .delay = 0, .ease = Ease::easeInBack, .isLocal = true});
  Tween::ScaleTo(self, Vec3(0.4f), {.time = 1, .delay = 0, .ease = Ease::easeInBack, .isLocal = true});
  // The spin runs from 0.4 s to 0.9 s, so it is over before the 1 s flight lands.
  Tween::RotateTo(self, TweenAxes{.z = 720}, {.time = 0.5f, .delay = 0.4f, .ease = Ease::linear});
  StartMovement = true;
}

}  // namespace fr
