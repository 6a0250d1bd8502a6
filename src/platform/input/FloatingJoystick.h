#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fr {

/// The on-screen joystick whose horizontal axis (−1 full left .. 1 full right) steers the
/// runners. Floating: it appears where a finger goes down inside its area, the handle follows
/// the drag, and it lets go (axis 0) when that finger lifts. The axis is read on demand, so a
/// physics step early in a frame already sees this frame's drag.
///
/// Steering can also be forced: SetOverride (the autopilot) wins over a script's
/// InputInjector::SetJoystick, which wins over the finger.
class FloatingJoystick : public Component {
 public:
  /// Drag distance for a full deflection, in reference pixels of a 1080-wide screen (scaled
  /// with the real width). Usual values 100..200.
  float handleRange = 150;
  /// Deflections shorter than this fraction of the range read 0 (0..1).
  float deadZone = 0;
  /// The area where a press starts the joystick, as fractions of the screen (origin
  /// bottom-left); default the whole screen.
  Vec2 areaMin{0, 0};
  Vec2 areaMax{1, 1};
  /// When false, only OnPointerDown / OnDrag / OnPointerUp move it (an interface that routes
  /// pointer events itself); when true it follows the touches of Input.
  bool readsInput = true;

  /// Steering −1..1: clamp((finger.x − press.x) / range, −1, 1), 0 while not pressed.
  float Horizontal() const;
  /// As Horizontal, upward positive (0 while steering is forced).
  float Vertical() const;

  /// While pressed: the background shows at the press point and the handle sits at
  /// press point + handleOffset (pixels, origin bottom-left). For the renderer.
  bool backgroundVisible() const;
  Vec2 backgroundPosition() const;
  Vec2 handleOffset() const;
  /// Full-deflection distance in screen pixels (handleRange scaled to the screen width).
  float rangePixels() const;

  /// Forces the horizontal axis to `x` (clamped to −1..1) until ClearOverride.
  void SetOverride(float x);
  void ClearOverride();
  bool hasOverride() const { return override_.has_value(); }

  /// Pointer events for an interface that routes them itself (positions in pixels).
  void OnPointerDown(Vec2 position, int fingerId = 0);
  void OnDrag(Vec2 position);
  void OnPointerUp();

  void Update() override;
  void OnDisable() override;

 private:
  /// Catches up with this frame's touches, once per frame.
  void Refresh() const;
  Vec2 Deflection() const;  // per-axis clamped, dead zone applied

  std::optional<float> override_;
  mutable bool pressed_ = false;
  mutable int fingerId_ = 0;
  mutable Vec2 pressPosition_{0, 0};
  mutable Vec2 pointerPosition_{0, 0};
  mutable int refreshedFrame_ = -1;
};

}  // namespace fr
