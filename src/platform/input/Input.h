#pragma once
#include <optional>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace fr {

class InputSystem;

/// What the game reads of the player's input this frame: the primary pointer (mouse button 0,
/// which a phone's first finger also drives), the touches, the keys and the keyboard axes.
/// Every call reads the running engine's InputSystem; with none installed nothing is pressed
/// and the screen is 1080 × 1920. Positions are screen pixels, origin bottom-left.
class Input {
 public:
  /// True in the one frame the primary pointer went down. Only button 0 exists.
  static bool GetMouseButtonDown(int button);
  /// True while the primary pointer is down.
  static bool GetMouseButton(int button);
  /// True in the one frame the primary pointer went up (lifted or cancelled).
  static bool GetMouseButtonUp(int button);
  /// The primary pointer's last position in pixels (origin bottom-left); on a release frame,
  /// where it was lifted.
  static Vec2 mousePosition();

  /// Fingers down this frame, plus those lifted this frame. The primary pointer is touch 0.
  static int touchCount();
  /// Touch `index` (0 .. touchCount() − 1), in the order they went down. Out of range: logs and
  /// returns a default touch.
  static Touch GetTouch(int index);

  /// True in the one frame `key` went down (Escape is the back key).
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);

  /// "Horizontal" (A/D and the left/right arrows) or "Vertical" (up/down arrows), −1..1,
  /// smoothed: moves toward the held direction at 3 units/s, back to 0 at 3 units/s when
  /// released, and snaps through 0 when the other direction is pressed (the unscaled clock, so
  /// it works at time scale 0). An axis forced by InputInjector::SetAxisOverride reads that
  /// value instead. An unknown axis name logs once and reads 0.
  static float GetAxis(std::string_view axis);
  /// As GetAxis without smoothing: −1, 0 or 1 (or the forced value).
  static float GetAxisRaw(std::string_view axis);

  /// Steering forced by a script or the autopilot (InputInjector::SetJoystick), if any.
  static std::optional<float> injectedJoystick();

  /// Screen size in pixels (the host sets it on the InputSystem; headless 1080 × 1920).
  static int screenWidth();
  static int screenHeight();

 private:
  static const InputSystem* System();
};

}  // namespace fr
