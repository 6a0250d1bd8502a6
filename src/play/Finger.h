#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fr {

class Button;
class Canvas;
class Engine;
class GameObject;

/// The one way the drivers of the play layer (the level runner, the session runner) press a
/// control: a tap at the window point where the control's canvas draws it, through the input
/// injector, so the press takes the real path (the canvases' routing, the button's own checks)
/// and a control that is hidden, grey or covered by another page is not pressed.
/// A tap is the finger down, two frames, the finger up, two frames; the frames are run by
/// the driver (`runFrames`), at its own pace.
class Finger {
 public:
  Finger(Engine& engine, std::function<void(int frames)> runFrames);

  /// Where `control` is drawn, in window pixels, when a tap there reaches its button: the
  /// control switched on, its button live, and no picture of a higher canvas over that point.
  /// Nothing when it cannot be tapped now.
  std::optional<Vec2> WhereTappable(GameObject* control);
  /// Taps `control` where it is drawn. False (and no press) when it cannot be tapped now.
  bool Tap(GameObject* control);
  /// Taps window point `screen`, whatever is there.
  void TapAt(Vec2 screen);

 private:
  /// The button a tap at window point `screen` reaches: the topmost picture of all canvases
  /// decides, as the interface routes a press.
  Button* ButtonAt(Vec2 screen);

  Engine& engine_;
  std::function<void(int)> runFrames_;
  // The live canvases in taking order (topmost last), found once per frame however many
  // controls are looked at in it.
  std::vector<Ref<Canvas>> canvases_;
  long canvasesFrame_ = -1;
};

}  // namespace fr
