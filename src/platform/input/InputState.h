#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace fr {

/// What the game sees of the input during one frame. The InputSystem rebuilds it at each frame
/// start; Input's statics read it.
struct InputState {
  std::array<bool, kKeyCount> keyHeld{};
  std::array<bool, kKeyCount> keyDown{};  ///< went down this frame
  std::array<bool, kKeyCount> keyUp{};    ///< went up this frame

  bool pointerHeld = false;    ///< mouse button 0 / touch 0 is down
  bool pointerDown = false;    ///< it went down this frame
  bool pointerUp = false;      ///< it went up this frame
  Vec2 pointerPosition{0, 0};  ///< last known position of pointer 0, pixels, origin bottom-left

  /// Fingers down this frame, plus those lifted this frame (phase Ended or Canceled), in the
  /// order they went down.
  std::vector<Touch> touches;

  /// Steering forced by a script or the autopilot (−1..1); empty when the joystick is free.
  std::optional<float> joystick;
  /// Named axes forced by a script or the autopilot.
  std::map<std::string, float, std::less<>> axisOverrides;
  /// Smoothed keyboard axes (see Input::GetAxis).
  float horizontal = 0;
  float vertical = 0;
};

}  // namespace fr
