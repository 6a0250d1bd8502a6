#pragma once

namespace fr {

/// A service the engine drives at fixed points of its frame (input, physics, tweens, render,
/// audio). The frame order is written down once in docs/frame.md and followed by Engine::Frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// First thing in a frame: gather input.
  virtual void OnFrameStart() {}
  /// One physics step of `dt` seconds, after the FixedUpdates: simulate, deliver contacts.
  virtual void OnPhysicsStep(float dt) { (void)dt; }
  /// After Updates, routines and delayed calls: advance tweens.
  virtual void OnTweens() {}
  /// After LateUpdates: draw.
  virtual void OnRender() {}
  /// Last thing in a frame, after destroys.
  virtual void OnFrameEnd() {}
};

}  // namespace fr
