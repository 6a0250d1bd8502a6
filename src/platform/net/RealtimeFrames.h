#pragma once
#include <chrono>
#include <functional>

namespace fr {

class Engine;

/// Runs engine frames on the wall clock, as a window does: each frame gets the real time since
/// the previous one, and frames are paced to `fps`. Headless runs normally take fixed 1/60 s
/// frames as fast as they can, which makes a 4 s game wait pass in milliseconds while a real
/// server needs real time to answer; `flockrun --realtime` and the network tests use this so
/// that game-clock waits and network answers meet as on a device.
class RealtimeFrames {
 public:
  explicit RealtimeFrames(Engine& engine, float fps = 60);

  /// Sleeps until the next frame is due, then runs it with the real time elapsed.
  void Step();
  /// Runs frames for `seconds` of wall time, or until `stop` returns true (checked after each
  /// frame). Returns true when `stop` ended it.
  bool Run(float seconds, const std::function<bool()>& stop = {});

 private:
  Engine& engine_;
  std::chrono::steady_clock::duration period_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace fr
