#pragma once
#include <array>
#include <cstdint>
#include <map>

#include "platform/core/Math.h"
#include "platform/input/Key.h"

namespace fr {

class InputInjector;

/// Turns a window's raw pointer, touch and key happenings into the game's input, keeping track
/// of who holds which pointer: the mouse's left button is pointer 0; a finger takes the lowest
/// free pointer id (0 when the mouse is not holding it, so on a phone the first finger is
/// pointer 0); a lifted finger frees its id. Keys are passed on once per press. The Window
/// feeds it from SDL's events; positions are window pixels, origin bottom-left.
class WindowInputMapper {
 public:
  void MouseDown(Vec2 position, InputInjector& input);
  void MouseMove(Vec2 position, InputInjector& input);
  void MouseUp(Vec2 position, InputInjector& input);
  /// `finger` is the system's id for one finger, stable while it is down.
  void FingerDown(int64_t finger, Vec2 position, InputInjector& input);
  void FingerMove(int64_t finger, Vec2 position, InputInjector& input);
  void FingerUp(int64_t finger, Vec2 position, InputInjector& input);
  void KeyDown(Key key, InputInjector& input);
  void KeyUp(Key key, InputInjector& input);
  /// The window lost the player's attention: every held pointer is cancelled and every held
  /// key released, so nothing stays pressed while the player is elsewhere.
  void LetGo(InputInjector& input);

  /// True while `pointer` is held by the mouse or a finger.
  bool PointerHeld(int pointer) const;

 private:
  int FreePointer() const;
  bool mouseHolds_ = false;
  std::map<int64_t, int> fingers_;  // system finger → pointer id
  std::array<bool, kKeyCount> keysHeld_{};
};

}  // namespace fr
