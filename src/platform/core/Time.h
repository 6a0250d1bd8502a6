#pragma once

namespace fr {

/// The engine clocks. Scaled time advances by the frame time × `timeScale`; physics steps of
/// `fixedDeltaTime` are taken as scaled time accrues; the unscaled clock ignores the scale.
/// Read through `Time::` statics; the engine writes them once per frame.
struct Time {
  static inline float time = 0;                        ///< scaled seconds since the engine started
  static inline float deltaTime = 0;                   ///< scaled seconds of this frame (fixedDeltaTime inside a step)
  static inline float unscaledTime = 0;                ///< real seconds since the engine started
  static inline float unscaledDeltaTime = 0;           ///< real seconds of this frame
  static inline float timeScale = 1;                   ///< 0 holds waits, delayed calls and physics steps
  static inline float fixedDeltaTime = 0.02f;          ///< seconds per physics step
  static inline float fixedTime = 0;                   ///< scaled time of the last physics step
  static inline float maximumDeltaTime = 1.0f / 3.0f;  ///< longest frame the clocks accept
  static inline int frameCount = 0;                    ///< frames begun since start
  static inline bool inFixedStep = false;              ///< true while FixedUpdates and the simulation run

  static void Reset() {
    time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = 0;
    timeScale = 1;
    fixedDeltaTime = 0.02f;
    frameCount = 0;
    inFixedStep = false;
  }
};

}  // namespace fr
