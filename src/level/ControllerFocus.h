#pragma once
#include <optional>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

namespace fr {

class Button;
class Engine;

/// What the confirm key (a gamepad's A, the keyboard's Enter) and the pause key (Start, P)
/// press, so the game can be played without pointing at anything.
///
/// The focused control is the button a player would press first on the page on top:
///   - only live controls count: switched on, interactable, and reached by a tap at their
///     centre (not covered by another page, not scaled away);
///   - of those, the ones on the topmost canvas (highest sorting order) that has any;
///   - there, the page's call to action: a throbbing control (LoopScaleTweenAnim) first,
///     otherwise the largest one drawn (Play, Next, Resume), ties going to the higher one on
///     the screen, then the one further left.
/// While a level is being played (started, not paused, not ended) nothing has the focus: A is
/// then the jump (the swipe up it also gives), and the level's own small controls (pause,
/// settings) are not pressed by it.
///
/// Start presses the level's pause control while it is live, or the pause menu's Resume while
/// the level is paused.
///
/// A press is a tap of the control where it is drawn, through the input injector, so it takes
/// the same way as a finger (sounds, animations, the button's own checks).
class ControllerFocus : public EngineSystem {
 public:
  /// Adds the system to `engine` (the engine's InputSystem must be installed).
  static ControllerFocus& Install(Engine& engine);

  explicit ControllerFocus(Engine& engine) : engine_(engine) {}
  void OnFrameEnd() override;

  /// The control the confirm key presses now, or null.
  static Button* Focused();
  /// Where a tap reaches `button`, in window pixels, when it is live; nothing otherwise.
  static std::optional<Vec2> TapPoint(Button& button);

 private:
  void Tap(Vec2 screen);
  Engine& engine_;
};

}  // namespace fr
