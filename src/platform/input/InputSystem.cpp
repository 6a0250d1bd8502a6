#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace fr {

namespace {
enum Category { kKeyControl, kPointerControl, kJoystickControl };

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// One number per control, for the "already changed this frame" bookkeeping.
int ControlId(Category c, int id) { return c == kPointerControl ? 1000 + id : (c == kKeyControl ? id : -1); }

float StepAxis(float value, float target, float dt) {
  if (target != 0) {
    // Pressing the other way snaps through zero first, as keyboard axes do.
    if (value != 0 && (value > 0) != (target > 0)) value = 0;
    return MoveTowards(value, target, InputSystem::kAxisSensitivity * dt);
  }
  return MoveTowards(value, 0.0f, InputSystem::kAxisGravity * dt);
}
}  // namespace

InputSystem& InputSystem::Install(Engine& engine) {
  if (InputSystem* s = engine.GetSystem<InputSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<InputSystem>());
}

InputSource* InputSystem::AddSource(std::unique_ptr<InputSource> source) {
  InputSource* raw = source.get();
  if (raw) sources_.push_back(std::move(source));
  return raw;
}

void InputSystem::RemoveSource(InputSource* source) {
  std::erase_if(sources_, [source](const auto& s) { return s.get() == source; });
}

void InputSystem::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

void InputSystem::OnFrameStart() {
  BeginFrame();
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Poll(injector_);
  ApplyQueue();
  FinishTouches();
  UpdateAxes(Time::unscaledDeltaTime);
}

void InputSystem::BeginFrame() {
  state_.keyDown.fill(false);
  state_.keyUp.fill(false);
  state_.pointerDown = state_.pointerUp = false;
  // Touches lifted last frame are gone; the rest start this frame still.
  std::vector<Touch> kept;
  touchStart_.clear();
  for (const Touch& t : state_.touches) {
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    Touch k = t;
    k.phase = TouchPhase::Stationary;
    k.deltaPosition = {0, 0};
    kept.push_back(k);
    touchStart_.push_back(k.position);
  }
  state_.touches.swap(kept);
  changed_.clear();
}

namespace {
int ControlOf(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
      return ControlId(kKeyControl, int(e.key));
    case InputEvent::Kind::JoystickSet:
    case InputEvent::Kind::JoystickClear:
      return ControlId(kJoystickControl, 0);
    case InputEvent::Kind::AxisSet:
    case InputEvent::Kind::AxisClear:
      return -2;
    default:
      return ControlId(kPointerControl, e.pointer);
  }
}
}  // namespace

void InputSystem::ApplyQueue() {
  // First what waited from earlier frames, each control's events in order until one must wait
  // again (a control changes at most once a frame).
  for (auto& [control, events] : waiting_)
    while (!events.empty() && Apply(events.front())) events.pop_front();
  // Then the new events: behind the waiting ones of their control, else applied now.
  std::vector<InputEvent> queue;
  queue.swap(injector_.queue_);
  for (InputEvent& e : queue) {
    const int control = ControlOf(e);
    auto waiting = std::find_if(waiting_.begin(), waiting_.end(), [&](const auto& w) { return w.first == control; });
    if (waiting != waiting_.end() && !waiting->second.empty()) {
      waiting->second.push_back(std::move(e));
      continue;
    }
    if (Apply(e)) continue;
    if (waiting == waiting_.end()) waiting = waiting_.insert(waiting_.end(), {control, {}});
    waiting->second.push_back(std::move(e));
  }
  // Whatever a source or the host queued meanwhile is new in the next frame.
  std::erase_if(waiting_, [](const auto& w) { return w.second.empty(); });
}

Touch* InputSystem::FindLiveTouch(int id) {
  for (Touch& t : state_.touches)
    if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

bool InputSystem::Apply(const InputEvent& e) {
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::PointerDown: {
      const int control = ControlId(kPointerControl, e.pointer);
      if (Contains(changed_, control)) return false;
      if (FindLiveTouch(e.pointer)) return true;  // already down: a repeated press changes nothing
      changed_.push_back(control);
      state_.touches.push_back({e.pointer, e.position, {0, 0}, TouchPhase::Began});
      touchStart_.push_back(e.position);
      if (e.pointer == 0) {
        state_.pointerHeld = state_.pointerDown = true;
        state_.pointerPosition = e.position;
      }
      return true;
    }
    case K::PointerMove: {
      const int control = ControlId(kPointerControl, e.pointer);
      // After this frame's press or release the pointer waits for the next frame: the game
      // reads the press point (or the release point) now.
      if (Contains(changed_, control)) return false;
      Touch* t = FindLiveTouch(e.pointer);
      if (t) t->position = e.position;
      if (e.pointer == 0) state_.pointerPosition = e.position;
      return true;
    }
    case K::PointerUp:
    case K::PointerCancel: {
      const int control = ControlId(kPointerControl, e.pointer);
      if (Contains(changed_, control)) return false;
      Touch* t = FindLiveTouch(e.pointer);
      if (!t) return true;  // not down: nothing to lift
      changed_.push_back(control);
      const bool cancel = e.kind == K::PointerCancel;
      if (!cancel) t->position = e.position;
      t->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
      if (e.pointer == 0) {
        state_.pointerHeld = false;
        state_.pointerUp = true;
        state_.pointerPosition = t->position;
      }
      return true;
    }
    case K::KeyDown:
    case K::KeyUp: {
      const int k = int(e.key);
      if (k < 0 || k >= kKeyCount) return true;
      const int control = ControlId(kKeyControl, k);
      const bool down = e.kind == K::KeyDown;
      if (state_.keyHeld[size_t(k)] == down) return true;  // key repeat, or a release of a key not held
      if (Contains(changed_, control)) return false;
      changed_.push_back(control);
      state_.keyHeld[size_t(k)] = down;
      (down ? state_.keyDown : state_.keyUp)[size_t(k)] = true;
      return true;
    }
    case K::JoystickSet:
      state_.joystick = std::clamp(e.value, -1.0f, 1.0f);
      changed_.push_back(ControlId(kJoystickControl, 0));
      return true;
    case K::JoystickClear:
      // Steering set and cleared within one frame is still seen for that frame.
      if (state_.joystick && Contains(changed_, ControlId(kJoystickControl, 0))) return false;
      state_.joystick.reset();
      return true;
    case K::AxisSet: {
      auto it = state_.axisOverrides.find(e.axis);
      if (it == state_.axisOverrides.end())
        state_.axisOverrides.emplace(e.axis, e.value);
      else
        it->second = e.value;
      return true;
    }
    case K::AxisClear:
      if (auto it = state_.axisOverrides.find(e.axis); it != state_.axisOverrides.end()) state_.axisOverrides.erase(it);
      return true;
  }
  return true;
}

void InputSystem::FinishTouches() {
  for (size_t i = 0; i < state_.touches.size(); ++i) {
    Touch& t = state_.touches[i];
    if (t.phase == TouchPhase::Began) {
      t.deltaPosition = {0, 0};
      continue;
    }
    t.deltaPosition = t.position - touchStart_[i];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
  }
}

void InputSystem::UpdateAxes(float dt) {
  auto held = [&](Key k) { return state_.keyHeld[size_t(k)]; };
  const float h = float(held(Key::RightArrow) || held(Key::D)) - float(held(Key::LeftArrow) || held(Key::A));
  const float v = float(held(Key::UpArrow)) - float(held(Key::DownArrow));
  state_.horizontal = StepAxis(state_.horizontal, h, dt);
  state_.vertical = StepAxis(state_.vertical, v, dt);
}

}  // namespace fr
