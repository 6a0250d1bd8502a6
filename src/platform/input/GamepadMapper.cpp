/*
 * Feeds pad changes to the injector as key presses, key releases and one forced axis. Buttons pass
 * two filters: each pad's held flags drop repeats, then holders_ counts the pads on a key, so just
 * the first press and the last release go out. Sticks meet in UpdateSteering, which sends the axis
 * when the combined value changes.
 */
#include "platform/input/GamepadMapper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/input/InputInjector.h"

namespace fr {
namespace {

/// The keys one pad button stands for.
std::vector<Key> KeysOf(PadButton b) {
  switch (b) {
    case PadButton::South:
      return {Key::UpArrow, Key::Return};
    case PadButton::East:
      return {Key::Escape};
    case PadButton::Start:
      return {Key::Pause};
    case PadButton::DpadLeft:
      return {Key::LeftArrow};
    case PadButton::DpadRight:
      return {Key::RightArrow};
    case PadButton::DpadUp:
    case PadButton::DpadDown:
      return {};
  }
  return {};
}

}  // namespace

void GamepadMapper::Hold(Key key, bool down, InputInjector& input) {
  // With two pads pressing and then releasing one key the count runs 1, 2, 1, 0, and the injector
  // hears of the first and last step. A release at 0 is ignored.
  int& n = holders_[size_t(key)];
  if (down) {
    if (n++ == 0) input.PressKey(key);
  } else if (n > 0 && --n == 0) {
    input.ReleaseKey(key);
  }
}

void GamepadMapper::Button(int pad, PadButton button, bool down, InputInjector& input) {
  bool& held = pads_[pad].held[size_t(button)];
  if (held == down) return;
  held = down;
  for (Key k : KeysOf(button)) Hold(k, down, input);
}

void GamepadMapper::LeftStickX(int pad, float x, InputInjector& input) {
  pads_[pad].stick = std::clamp(x, -1.0f, 1.0f);
  UpdateSteering(input);
}

void GamepadMapper::UpdateSteering(InputInjector& input) {
  // The stick pushed furthest steers; inside the dead zone it reads 0, and the rest of its
  // travel is spread over 0..1 so steering starts gently at the zone's edge.
  float x = 0;
  for (const auto& [id, p] : pads_)
    if (std::fabs(p.stick) > std::fabs(x)) x = p.stick;
  const float a = std::fabs(x);
  // A stick at 0.625 gives (0.625 − 0.25) / 0.75 = 0.5; copysign puts back the side that fabs
  // removed.
  const float s = a <= kDeadZone ? 0.0f : std::copysign((a - kDeadZone) / (1 - kDeadZone), x);
  if (s == steering_) return;
  steering_ = s;
  if (s == 0)
    input.ClearAxisOverride("Horizontal");
  else
    input.SetAxisOverride("Horizontal", s);
}

void GamepadMapper::Removed(int pad, InputInjector& input) {
  auto it = pads_.find(pad);
  if (it == pads_.end()) return;
  for (size_t b = 0; b < it->second.held.size(); ++b)
    if (it->second.held[b])
      for (Key k : KeysOf(PadButton(b))) Hold(k, false, input);
  // Erased before UpdateSteering so that this stick no longer competes.
  pads_.erase(it);
  UpdateSteering(input);
}

void GamepadMapper::LetGo(InputInjector& input) {
  std::vector<int> ids;
  // Removed erases from pads_, so the ids are copied out before the loop.
  for (const auto& [id, p] : pads_) ids.push_back(id);
  for (int id : ids) {
    Removed(id, input);
    pads_[id];  // still plugged in, holding nothing
  }
}

float GamepadMapper::steering() const { return steering_; }

}  // namespace fr
