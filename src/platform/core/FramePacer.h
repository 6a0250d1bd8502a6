#pragma once
#include <functional>

namespace fr {

/// Paces frames that a person watches by the wall clock: a frame comes no sooner than `period`
/// after the one before it, and covers all the wall time since then, so game time keeps to the
/// wall clock whether the machine draws faster than 60 frames a second (it waits) or slower (the
/// frames get longer; the engine's fixed physics steps catch up). The clock and the sleep are
/// given, so tests drive it on a simulated clock.
class FramePacer {
 public:
  using Clock = std::function<double()>;      ///< wall time, seconds
  using Sleep = std::function<void(double)>;  ///< waits that many wall seconds

  /// What to do before the next frame: wait this long, then run a frame this long.
  struct Decision {
    double waitSeconds = 0;
    float frameSeconds = 0;
  };
  /// The rule alone: `sinceLast` wall seconds have passed since the previous frame began.
  static Decision Decide(double sinceLast, double period);

  /// The steady clock and a thread sleep unless others are given.
  explicit FramePacer(double period = 1.0 / 60.0, Clock clock = {}, Sleep sleep = {});

  /// Waits as decided and returns the next frame's length in seconds.
  float Next();

 private:
  double period_;
  Clock clock_;
  Sleep sleep_;
  double last_;  // wall time the previous frame began
};

}  // namespace fr
