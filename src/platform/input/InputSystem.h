#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/InputInjector.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputState.h"

namespace fr {

class Engine;

/// Turns the input queued since the last frame into this frame's state, first thing in each
/// frame: polls the input sources, applies the queued events in order, advances the keyboard
/// axes. "Down this frame" and "up this frame" are true for exactly one frame.
class InputSystem : public EngineSystem {
 public:
  /// The engine's input system, added first if it has none.
  static InputSystem& Install(Engine& engine);

  /// Where tests, the window and the autopilot queue their input.
  InputInjector& injector() { return injector_; }
  /// Adds a source polled at every frame start (after those added before it). Returns it.
  InputSource* AddSource(std::unique_ptr<InputSource> source);
  /// Removes (and destroys) a source added before.
  void RemoveSource(InputSource* source);

  /// The screen size in pixels the game sees (Input::screenWidth / screenHeight); the host sets
  /// it from its window. Headless default 1080 × 1920 (the portrait reference size).
  void SetScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  const InputState& state() const { return state_; }

  void OnFrameStart() override;

  /// Keyboard axis response, units per second (as a desktop keyboard axis): how fast the
  /// smoothed value moves toward a held direction, and back to 0 when released.
  static constexpr float kAxisSensitivity = 3.0f;
  static constexpr float kAxisGravity = 3.0f;

 private:
  void BeginFrame();
  /// Applies the queued events; those of a control that already changed this frame are kept
  /// for the next frame, in a queue per control, so a frame costs the controls that have
  /// events waiting and the events new to it, never the whole backlog.
  void ApplyQueue();
  /// False when `e` must wait for the next frame.
  bool Apply(const InputEvent& e);
  void FinishTouches();
  void UpdateAxes(float dt);
  Touch* FindLiveTouch(int id);

  InputInjector injector_;
  std::vector<std::unique_ptr<InputSource>> sources_;
  InputState state_;
  std::vector<Vec2> touchStart_;  // per touch: position at the start of this frame
  std::vector<int> changed_;      // controls that changed (or were held back) this frame
  // Events held back for a later frame, per control (keys, pointers, the joystick, axes), in
  // the order they came; few controls, however many events wait.
  std::vector<std::pair<int, std::deque<InputEvent>>> waiting_;
  int screenWidth_ = 1080;
  int screenHeight_ = 1920;
};

}  // namespace fr
