#include "platform/input/ScriptedInput.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputInjector.h"

namespace fr {

namespace {
// Frame times are sums of 1/60 s in floats; an event at 1.50 belongs to the frame at ~1.5.
constexpr float kTimeSlack = 1e-4f;

InputEvent Make(InputEvent::Kind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}
}  // namespace

ScriptedInput::ScriptedInput(std::vector<InputScriptEvent> events, float origin, ControlLocator locator)
    : events_(std::move(events)), origin_(origin), locator_(std::move(locator)) {
  std::stable_sort(events_.begin(), events_.end(),
                   [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.time < b.time; });
}

bool ScriptedInput::finished() const { return next_ >= events_.size() && steps_.empty(); }

void ScriptedInput::Add(float time, InputEvent event, uint64_t generation, bool timedRelease) {
  steps_.push({time, order_++, std::move(event), generation, timedRelease});
}

void ScriptedInput::Expand(const InputScriptEvent& e) {
  using A = InputScriptEvent::Action;
  using K = InputEvent::Kind;
  const float t = e.time;
  switch (e.action) {
    case A::Swipe: {
      const float w = float(Input::screenWidth());
      const Vec2 centre(w * 0.5f, float(Input::screenHeight()) * 0.5f);
      Vec2 dir(0, 1);
      switch (e.direction) {
        case InputScriptEvent::Direction::Up:
          dir = {0, 1};
          break;
        case InputScriptEvent::Direction::Down:
          dir = {0, -1};
          break;
        case InputScriptEvent::Direction::Left:
          dir = {-1, 0};
          break;
        case InputScriptEvent::Direction::Right:
          dir = {1, 0};
          break;
      }
      const float distance = e.distance > 0 ? e.distance : InputScript::kSwipeWidths * w;
      InputEvent ev = Make(K::PointerDown);
      ev.position = centre;
      Add(t, ev);
      for (int k = 1; k <= 2; ++k) {
        ev = Make(K::PointerMove);
        ev.position = centre + dir * (distance * float(k) / 3.0f);
        Add(t + e.duration * float(k) / 3.0f, ev);
      }
      ev = Make(K::PointerUp);
      ev.position = centre + dir * distance;
      Add(t + e.duration, ev);
      break;
    }
    case A::Joystick: {
      // The set and its timed release share a generation; the release is void once a later
      // joystick line has played.
      const uint64_t generation = ++joystickGeneration_;
      InputEvent ev = Make(K::JoystickSet);
      ev.value = e.value;
      Add(t, ev, generation);
      if (e.duration > 0) Add(t + e.duration, Make(K::JoystickClear), generation, true);
      break;
    }
    case A::JoystickOff:
      Add(t, Make(K::JoystickClear), ++joystickGeneration_);
      break;
    case A::PointerDown:
    case A::PointerMove:
    case A::PointerUp: {
      InputEvent ev = Make(e.action == A::PointerDown   ? K::PointerDown
                           : e.action == A::PointerMove ? K::PointerMove
                                                        : K::PointerUp);
      ev.position = e.position;
      Add(t, ev);
      break;
    }
    case A::Tap: {
      // Placed when due, where the control is drawn at that moment (after the page's layout
      // and entrances), so a script names the control instead of a pixel of one screen shape.
      const std::optional<Vec2> at = locator_ ? locator_(e.control) : std::nullopt;
      if (!at) {
        Log::Error("input: line " + std::to_string(e.line) + ": tap " + e.control + ": no such control on screen");
        break;
      }
      Log::Info("input: line " + std::to_string(e.line) + ": tap " + e.control + " at " + std::to_string(int(at->x)) +
                ", " + std::to_string(int(at->y)));
      InputEvent ev = Make(K::PointerDown);
      ev.position = *at;
      Add(t, ev);
      ev = Make(K::PointerUp);  // held back to the next frame, as a press and release in one frame are
      ev.position = *at;
      Add(t, ev);
      break;
    }
    case A::Key:
    case A::KeyDown:
    case A::KeyUp: {
      if (e.action != A::KeyUp) {
        InputEvent ev = Make(K::KeyDown);
        ev.key = e.key;
        Add(t, ev);
      }
      if (e.action != A::KeyDown) {
        // A tap: queued with the press, the release is held back to the next frame.
        InputEvent ev = Make(K::KeyUp);
        ev.key = e.key;
        Add(t, ev);
      }
      break;
    }
  }
}

void ScriptedInput::Poll(InputInjector& input) {
  const float now = Time::unscaledTime - origin_ + kTimeSlack;
  while (next_ < events_.size() && events_[next_].time <= now) Expand(events_[next_++]);
  while (!steps_.empty() && steps_.top().time <= now) {
    const Step s = steps_.top();
    steps_.pop();
    if (s.timedRelease) {
      if (s.joystickGeneration != playedGeneration_) continue;
    } else if (s.joystickGeneration) {
      playedGeneration_ = s.joystickGeneration;
    }
    input.Push(s.event);
  }
}

}  // namespace fr
