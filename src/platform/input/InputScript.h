#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"

namespace fr {

/// One line of an input script (the format is written down in docs/input.md).
struct InputScriptEvent {
  enum class Action {
    Swipe,        ///< down, moves and up of pointer 0 from the screen centre
    Joystick,     ///< steering forced to `value`, for `duration` seconds (0: until changed)
    JoystickOff,  ///< steering back to the on-screen joystick
    PointerDown,
    PointerMove,
    PointerUp,
    Key,      ///< press, released in the next frame
    KeyDown,  ///< press and hold
    KeyUp,
    Tap  ///< pointer 0 down and up (next frame) on the centre of the control at `control`
  };
  enum class Direction { Up, Down, Left, Right };

  float time = 0;  ///< seconds since the script's start
  Action action = Action::PointerMove;
  int line = 0;         ///< line number in the script, from 1
  Vec2 position{0, 0};  ///< pointer actions: pixels, origin bottom-left
  Direction direction = Direction::Up;
  float distance = 0;  ///< swipe length in pixels; 0: 0.3 screen widths
  float duration = 0;  ///< swipe: seconds from down to up; joystick: hold time (0: until changed)
  float value = 0;     ///< joystick: −1..1
  Key key = Key::Escape;
  std::string control;  ///< tap: the control's object path ("LevelFail/LFPage/Skip")
};

/// A parsed script, or the first error: `error` reads "line N: what is wrong".
struct InputScriptResult {
  std::vector<InputScriptEvent> events;
  std::string error;
  int errorLine = 0;
  bool ok() const { return error.empty(); }
};

/// Reads input scripts: one timed event per line, for headless runs, scenario tests and demos.
class InputScript {
 public:
  /// Default length of a swipe from down to up, seconds.
  static constexpr float kSwipeSeconds = 0.1f;
  /// Default swipe distance as a fraction of the screen width.
  static constexpr float kSwipeWidths = 0.3f;
  /// Largest script file Load reads (a line a frame for an hour is under 2 MB).
  static constexpr unsigned long long kMaxFileBytes = 16ull << 20;

  static InputScriptResult Parse(std::string_view text);
  /// Reads and parses a file; errors start with the file name. Only a regular file of at most
  /// kMaxFileBytes is read (a device or a folder would never end or never parse).
  static InputScriptResult Load(const std::string& path);
};

}  // namespace fr
