#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/ui/PointerHandler.h"

namespace fr {

/// Wobbles a button when the pointer goes down on it: a punch of its scale by (`valueX`,
/// `valueY`) over `timeValue` seconds on the unscaled clock, so it also plays while the game is
/// paused. The press reaches it as the interface's pointer events on its object's picture.
class ButtonAnimation : public Component, public PointerHandler {
 public:
  enum class eMovementDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

  Ease effectType = Ease::spring;                         ///< kept for the content; a punch follows its own curve
  eMovementDirection Direction = eMovementDirection::Up;  ///< kept for the content
  bool _pressed = false;                                  ///< the pointer is down on the button
  bool mb_btnDown = false;                                ///< kept for the content
  float valueX = -0.2f, valueY = -0.2f;                   ///< punch amounts of the scale
  float timeValue = 0.5f;                                 ///< seconds of the punch

  /// The pointer went down on the button: wobble.
  void OnPointerDown();
  /// The pointer came up.
  void OnPointerUp();

  void OnPointerDown(const PointerEventData&) override { OnPointerDown(); }
  void OnPointerUp(const PointerEventData&) override { OnPointerUp(); }
  void OnDisable() override;
};

template <>
struct EnumNames<ButtonAnimation::eMovementDirection> {
  static constexpr std::array names{"Up", "Down", "Left", "Right"};
};

}  // namespace fr
