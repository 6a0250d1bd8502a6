#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/input/Key.h"

namespace fr {

/// One raw input happening, queued by an InputInjector and turned into per-frame state by the
/// InputSystem at the start of the next frame.
struct InputEvent {
  enum class Kind {
    PointerDown,    ///< `pointer` pressed at `position`
    PointerMove,    ///< `pointer` moved to `position` (pointer 0 may move without a press: hover)
    PointerUp,      ///< `pointer` lifted at `position`
    PointerCancel,  ///< `pointer` taken away by the system
    KeyDown,
    KeyUp,
    JoystickSet,    ///< steering axis forced to `value` (−1..1)
    JoystickClear,  ///< steering back to the on-screen joystick
    AxisSet,        ///< named axis (`axis`) forced to `value`
    AxisClear       ///< named axis back to the keyboard
  };
  Kind kind = Kind::PointerMove;
  int pointer = 0;
  Vec2 position{0, 0};
  Key key = Key::Escape;
  float value = 0;
  std::string axis;
};

}  // namespace fr
