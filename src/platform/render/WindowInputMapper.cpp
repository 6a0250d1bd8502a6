/*
 * Gives each mouse or finger press a pointer id and remembers who holds it until release, so that
 * every move and release reaches the same pointer. Presses, moves and releases pass straight to
 * the InputInjector; those without a matching press are mostly dropped, and LetGo ends everything
 * at once.
 */
#include "platform/render/WindowInputMapper.h"

#include "platform/input/InputInjector.h"

namespace fr {

bool WindowInputMapper::PointerHeld(int pointer) const {
  if (pointer == 0 && mouseHolds_) return true;
  for (const auto& [finger, id] : fingers_)
    if (id == pointer) return true;
  return false;
}

// Finds the lowest id not in use: with the mouse on 0 and fingers on 1 and 3, it returns 2.
int WindowInputMapper::FreePointer() const {
  int id = 0;
  while (PointerHeld(id)) ++id;
  return id;
}

void WindowInputMapper::MouseDown(Vec2 position, InputInjector& input) {
  // mouseHolds_ stays false here, so the matching MouseUp is ignored too.
  if (PointerHeld(0)) return;  // a finger holds the primary pointer
  mouseHolds_ = true;
  input.PressPointer(position, 0);
}

void WindowInputMapper::MouseMove(Vec2 position, InputInjector& input) {
  // Pointer 0 follows the mouse while the mouse holds it or nothing does (hovering).
  if (mouseHolds_ || !PointerHeld(0)) input.MovePointer(position, 0);
}

void WindowInputMapper::MouseUp(Vec2 position, InputInjector& input) {
  if (!mouseHolds_) return;
  mouseHolds_ = false;
  input.ReleasePointer(position, 0);
}

void WindowInputMapper::FingerDown(int64_t finger, Vec2 position, InputInjector& input) {
  // A finger already down keeps its pointer; a second press would strand the first id.
  if (fingers_.count(finger)) return;
  const int id = FreePointer();
  fingers_[finger] = id;
  input.PressPointer(position, id);
}

void WindowInputMapper::FingerMove(int64_t finger, Vec2 position, InputInjector& input) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) input.MovePointer(position, it->second);
}

void WindowInputMapper::FingerUp(int64_t finger, Vec2 position, InputInjector& input) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  input.ReleasePointer(position, it->second);
  fingers_.erase(it);
}

void WindowInputMapper::KeyDown(Key key, InputInjector& input) {
  if (keysHeld_[size_t(key)]) return;
  keysHeld_[size_t(key)] = true;
  input.PressKey(key);
}

void WindowInputMapper::KeyUp(Key key, InputInjector& input) {
  if (!keysHeld_[size_t(key)]) return;
  keysHeld_[size_t(key)] = false;
  input.ReleaseKey(key);
}

// Clears all the holds, so releases that arrive later find nothing held and are not sent twice.
void WindowInputMapper::LetGo(InputInjector& input) {
  if (mouseHolds_) input.CancelPointer(0);
  mouseHolds_ = false;
  for (const auto& [finger, id] : fingers_) input.CancelPointer(id);
  fingers_.clear();
  for (int k = 0; k < kKeyCount; ++k)
    if (keysHeld_[size_t(k)]) {
      keysHeld_[size_t(k)] = false;
      input.ReleaseKey(Key(k));
    }
}

}  // namespace fr
