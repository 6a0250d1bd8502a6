#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSource.h"

namespace fr {

/// Plays an input script into the game: each event is queued in the first frame whose
/// unscaled time has reached `origin` + the event's time (headless frames are 1/60 s, so a run
/// repeats exactly). Swipes are expanded when due into a press at the screen centre, two moves
/// and a release spread over the swipe's duration; "joystick x for d" forces the steering and
/// frees it d seconds later (unless a later joystick line changed it first).
class ScriptedInput : public InputSource {
 public:
  /// Where the control at an object path is drawn now, in window pixels (origin bottom-left),
  /// or nothing when it is not on screen. The interface provides one (Canvas::WhereDrawn).
  using ControlLocator = std::function<std::optional<Vec2>(std::string_view path)>;

  /// `origin`: the unscaled time the script's 0 stands for (usually 0, the engine's start).
  /// `locator` places the "tap CONTROL" lines, when they fall due; without one they are
  /// logged and skipped.
  explicit ScriptedInput(std::vector<InputScriptEvent> events, float origin = 0, ControlLocator locator = {});

  void Poll(InputInjector& input) override;
  /// True once every event, and every part of an expanded swipe, has been queued.
  bool finished() const;

 private:
  struct Step {
    float time;
    uint64_t order;  // keeps same-time steps in the order they were made
    InputEvent event;
    uint64_t joystickGeneration;  // joystick lines: which line made the step
    bool timedRelease;            // the end of a "joystick x for d"
  };
  /// Orders the queue soonest first, same-time steps in the order they were made.
  struct Later {
    bool operator()(const Step& a, const Step& b) const {
      return a.time != b.time ? a.time > b.time : a.order > b.order;
    }
  };
  void Expand(const InputScriptEvent& e);
  void Add(float time, InputEvent event, uint64_t generation = 0, bool timedRelease = false);

  std::vector<InputScriptEvent> events_;
  size_t next_ = 0;
  // Steps made from due events and not yet played (the later parts of a swipe, timed
  // releases): a heap, so a frame costs only the steps it plays, however long the script.
  std::priority_queue<Step, std::vector<Step>, Later> steps_;
  float origin_;
  ControlLocator locator_;
  uint64_t order_ = 0;
  uint64_t joystickGeneration_ = 0;  // last joystick line expanded
  uint64_t playedGeneration_ = 0;    // last joystick line played
};

}  // namespace fr
