#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"

namespace fr {

/// The one way input enters the game: the desktop window (SDL events), tests, input scripts and
/// the autopilot all call these. Calls queue events; the InputSystem applies them at the start
/// of the next frame, in order. A control changes at most once a frame: after a key or pointer
/// went down or up, its later events wait for the next frame (a pointer's moves too). So a press
/// and a release given together are seen as "down" in one frame and "up" in the next, and the
/// frame a finger goes down reads the point where it went down.
///
/// Positions are screen pixels with the origin at the bottom-left (y grows upward), as the game
/// reads them; a host whose window reports y downward passes (x, height − y). Pointer 0 is the
/// primary pointer: the mouse's left button on desktop, the first finger on a phone. It is both
/// mouse button 0 and touch 0. Further fingers use pointer ids 1, 2, ...
class InputInjector {
 public:
  /// Presses pointer `id` at `position` (pixels, origin bottom-left).
  void PressPointer(Vec2 position, int id = 0);
  /// Moves pointer `id`; pointer 0 may move while up (the mouse hovering).
  void MovePointer(Vec2 position, int id = 0);
  /// Lifts pointer `id` at `position`.
  void ReleasePointer(Vec2 position, int id = 0);
  /// The system took pointer `id` away (a phone call, the window lost focus).
  void CancelPointer(int id = 0);
  void PressKey(Key key);
  void ReleaseKey(Key key);
  /// Forces the steering joystick's horizontal axis to `x` (−1..1, clamped) until cleared; what
  /// input scripts and the autopilot steer with. FloatingJoystick reads it.
  void SetJoystick(float x);
  void ClearJoystick();
  /// Forces a named axis ("Horizontal", "Vertical") to `value` (−1..1) until cleared; both
  /// GetAxis and GetAxisRaw then read it.
  void SetAxisOverride(std::string_view axis, float value);
  void ClearAxisOverride(std::string_view axis);

  /// Queues a prepared event (the calls above build these).
  void Push(InputEvent event);
  /// Events waiting for the next frame start, oldest first.
  const std::vector<InputEvent>& pending() const { return queue_; }

 private:
  friend class InputSystem;
  std::vector<InputEvent> queue_;
};

}  // namespace fr
