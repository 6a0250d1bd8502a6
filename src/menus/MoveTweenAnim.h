#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Ease.h"

namespace fr {

/// Slides its object in from one side every time the object is switched on: it goes back to
/// its resting place, jumps `defaultValue` away on one axis and moves back over `moveTime`.
/// The resting place is captured on the first activation (again on every activation while it
/// is still the origin).
class MoveTweenAnim : public Component {
 public:
  /// The side the object comes in from.
  enum class eMOVE_MODE { Up = 0, Down = 1, Left = 2, Right = 3 };

  eMOVE_MODE _moveMode = eMOVE_MODE::Up;
  float moveTime = 0.5f;           ///< seconds
  float moveDelay = 0;             ///< seconds
  float defaultValue = 1000;       ///< distance of the start point (canvas pixels on the interface)
  Vec3 _InitialPosition{0, 0, 0};  ///< resting local position; the origin means not captured yet
  Ease tweenType = Ease::spring;

  void OnEnable() override;
};

template <>
struct EnumNames<MoveTweenAnim::eMOVE_MODE> {
  static constexpr std::array names{"Up", "Down", "Left", "Right"};
};

}  // namespace fr
