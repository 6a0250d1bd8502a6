/*
 * Makes Animator and four of its fields known to the type registry by name; a static flag turns
 * repeated calls into no-ops.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"
#include "platform/core/TypeRegistry.h"

namespace fr {

void RegisterAnimTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Reflect<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("unscaledTime", &Animator::unscaledTime)
      .Field("poseOnlyWhenDrawn", &Animator::poseOnlyWhenDrawn);
}

}  // namespace fr
