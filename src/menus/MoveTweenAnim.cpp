#include "menus/MoveTweenAnim.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"

namespace fr {

void MoveTweenAnim::OnEnable() {
  Transform& t = transform();
  if (_InitialPosition == Vec3(0, 0, 0)) _InitialPosition = t.localPosition;
  Tween::Stop(gameObject());
  t.localPosition = _InitialPosition;

  // The start point is taken from the world position; on the interface it is then used as a
  // local one, which still starts the slide well off the object's side.
  const Vec3 p = t.position();
  TweenAxes from;
  switch (_moveMode) {
    case eMOVE_MODE::Up:
      from.y = p.y + defaultValue;
      break;
    case eMOVE_MODE::Down:
      from.y = p.y - defaultValue;
      break;
    case eMOVE_MODE::Left:
      from.x = p.x - defaultValue;
      break;
    case eMOVE_MODE::Right:
      from.x = p.x + defaultValue;
      break;
  }
  const bool onInterface = GetComponentInParent<Canvas>() != nullptr;
  Tween::MoveFrom(gameObject(), from,
                  {.time = moveTime, .delay = moveDelay, .ease = tweenType, .isLocal = onInterface});
}

}  // namespace fr
