/*
 * Answers input queries from the current engine's InputState and keeps no input of its own. Each
 * query finds the system anew through System(), and State() swaps in an empty state when there is
 * none, so readers of the state need no null check. Key queries are range-checked before they
 * index the state's arrays; axis queries try forced values first, then the two names known here.
 */
#include "platform/input/Input.h"

#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

namespace fr {

namespace {
const InputState& Empty() {
  static const InputState empty;
  return empty;
}

const InputState& State(const InputSystem* s) { return s ? s->state() : Empty(); }

bool KnownAxis(std::string_view axis) { return axis == "Horizontal" || axis == "Vertical"; }

void ReportUnknownAxis(std::string_view axis) {
  static std::set<std::string, std::less<>> reported;
  // emplace reports true only when the name is new, so a query repeated every frame logs a single
  // error.
  if (reported.emplace(axis).second)
    Log::Error("Input: no axis named '" + std::string(axis) + "' (the axes are Horizontal and Vertical)");
}

// The callers use the key as an array index, so a value cast from outside the range must read as
// not pressed.
bool ValidKey(Key key) { return int(key) >= 0 && int(key) < kKeyCount; }
}  // namespace

const InputSystem* Input::System() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<InputSystem>() : nullptr;
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && State(System()).pointerDown; }
bool Input::GetMouseButton(int button) { return button == 0 && State(System()).pointerHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State(System()).pointerUp; }
Vec2 Input::mousePosition() { return State(System()).pointerPosition; }

int Input::touchCount() { return int(State(System()).touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = State(System()).touches;
  if (index < 0 || index >= int(touches.size())) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
               std::to_string(touches.size()) + " touches)");
    return {};
  }
  return touches[size_t(index)];
}

bool Input::GetKeyDown(Key key) { return ValidKey(key) && State(System()).keyDown[size_t(key)]; }
bool Input::GetKey(Key key) { return ValidKey(key) && State(System()).keyHeld[size_t(key)]; }
bool Input::GetKeyUp(Key key) { return ValidKey(key) && State(System()).keyUp[size_t(key)]; }

float Input::GetAxis(std::string_view axis) {
  const InputState& s = State(System());
  // Looked up before the name is checked, so a forced axis of any other name reads its value and
  // logs nothing.
  if (auto it = s.axisOverrides.find(axis); it != s.axisOverrides.end()) return it->second;
  if (axis == "Horizontal") return s.horizontal;
  if (axis == "Vertical") return s.vertical;
  ReportUnknownAxis(axis);
  return 0;
}

float Input::GetAxisRaw(std::string_view axis) {
  const InputState& s = State(System());
  if (auto it = s.axisOverrides.find(axis); it != s.axisOverrides.end()) return it->second;
  if (!KnownAxis(axis)) {
    ReportUnknownAxis(axis);
    return 0;
  }
  auto held = [&](Key k) { return s.keyHeld[size_t(k)]; };
  // Each side counts once however many of its keys are down: D with the right arrow gives 1 − 0 =
  // 1, and D with A gives 1 − 1 = 0.
  if (axis == "Horizontal")
    return float(held(Key::RightArrow) || held(Key::D)) - float(held(Key::LeftArrow) || held(Key::A));
  return float(held(Key::UpArrow)) - float(held(Key::DownArrow));
}

std::optional<float> Input::injectedJoystick() { return State(System()).joystick; }

int Input::screenWidth() {
  const InputSystem* s = System();
  return s ? s->screenWidth() : 1080;
}

int Input::screenHeight() {
  const InputSystem* s = System();
  return s ? s->screenHeight() : 1920;
}

}  // namespace fr
