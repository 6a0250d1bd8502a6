/*
 * Builds one InputEvent per call and appends it to queue_ through Push, so events keep the order
 * of the calls. No control state is kept here: repeated presses are queued as given. Fields that
 * an event's kind does not use stay at their defaults.
 */
#include "platform/input/InputInjector.h"

#include <algorithm>
#include <string>

namespace fr {

namespace {
InputEvent Pointer(InputEvent::Kind kind, Vec2 position, int id) {
  InputEvent e;
  e.kind = kind;
  e.pointer = id;
  e.position = position;
  return e;
}
}  // namespace

void InputInjector::Push(InputEvent event) { queue_.push_back(std::move(event)); }

void InputInjector::PressPointer(Vec2 position, int id) { Push(Pointer(InputEvent::Kind::PointerDown, position, id)); }
void InputInjector::MovePointer(Vec2 position, int id) { Push(Pointer(InputEvent::Kind::PointerMove, position, id)); }
void InputInjector::ReleasePointer(Vec2 position, int id) { Push(Pointer(InputEvent::Kind::PointerUp, position, id)); }
// A cancel carries no place of its own; the zero position merely fills the field.
void InputInjector::CancelPointer(int id) { Push(Pointer(InputEvent::Kind::PointerCancel, {0, 0}, id)); }

void InputInjector::PressKey(Key key) {
  InputEvent e;
  e.kind = InputEvent::Kind::KeyDown;
  e.key = key;
  Push(e);
}

void InputInjector::ReleaseKey(Key key) {
  InputEvent e;
  e.kind = InputEvent::Kind::KeyUp;
  e.key = key;
  Push(e);
}

void InputInjector::SetJoystick(float x) {
  InputEvent e;
  e.kind = InputEvent::Kind::JoystickSet;
  // Clamped while building, so SetJoystick(3) queues 1; an event handed straight to Push keeps its
  // value.
  e.value = std::clamp(x, -1.0f, 1.0f);
  Push(e);
}

void InputInjector::ClearJoystick() {
  InputEvent e;
  e.kind = InputEvent::Kind::JoystickClear;
  Push(e);
}

void InputInjector::SetAxisOverride(std::string_view axis, float value) {
  InputEvent e;
  e.kind = InputEvent::Kind::AxisSet;
  // The event stays queued after this call returns, so it owns a copy of the name.
  e.axis = std::string(axis);
  e.value = std::clamp(value, -1.0f, 1.0f);
  Push(std::move(e));
}

void InputInjector::ClearAxisOverride(std::string_view axis) {
  InputEvent e;
  e.kind = InputEvent::Kind::AxisClear;
  e.axis = std::string(axis);
  Push(std::move(e));
}

}  // namespace fr
