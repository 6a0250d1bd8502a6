#pragma once
#include <array>
#include <map>

#include "platform/input/Key.h"

namespace fr {

class InputInjector;

/// The buttons of a game controller the game answers to, named by where they sit (SDL's
/// game-controller layout: South is A on an Xbox pad, Cross on a PlayStation one).
enum class PadButton { South, East, Start, DpadLeft, DpadRight, DpadUp, DpadDown };

/// Turns game controllers into the game's input, the way a player holding one expects:
///   left stick (x)         steers: the "Horizontal" axis, outside a small dead zone
///   d-pad left / right     steers (and swipes) as the arrow keys do
///   South (A)              swipes up (the up arrow) and presses the focused control (Return)
///   East (B)               goes back (Escape)
///   Start                  pauses (Pause)
/// Several pads may be plugged in; a key stays down while any pad holds it, and a pad that is
/// unplugged lets go of everything it held. The window feeds it from SDL's controller events.
class GamepadMapper {
 public:
  /// Stick deflections (−1..1) shorter than this read as centred.
  static constexpr float kDeadZone = 0.25f;

  void Button(int pad, PadButton button, bool down, InputInjector& input);
  /// The left stick's horizontal position, −1 (full left) .. 1 (full right).
  void LeftStickX(int pad, float x, InputInjector& input);
  /// The pad was unplugged: whatever it held is released.
  void Removed(int pad, InputInjector& input);
  /// Every pad lets go (the window lost focus).
  void LetGo(InputInjector& input);

  /// The steering the sticks give now (0 inside the dead zone).
  float steering() const;

 private:
  struct Pad {
    std::array<bool, 7> held{};
    float stick = 0;
  };
  void Hold(Key key, bool down, InputInjector& input);
  void UpdateSteering(InputInjector& input);
  std::map<int, Pad> pads_;
  std::array<int, kKeyCount> holders_{};  // pads holding each key
  float steering_ = 0;
};

}  // namespace fr
