/*
 * Turns wall-clock readings into frame lengths: Next reads the clock, Decide picks a wait and a
 * length, and last_ carries the frame's start over to the following call.
 */
#include "platform/core/FramePacer.h"

#include <chrono>
#include <thread>

namespace fr {

FramePacer::Decision FramePacer::Decide(double sinceLast, double period) {
  if (sinceLast < period) return {period - sinceLast, float(period)};
  return {0, float(sinceLast)};
}

FramePacer::FramePacer(double period, Clock clock, Sleep sleep)
    : period_(period), clock_(std::move(clock)), sleep_(std::move(sleep)) {
  if (!clock_)
    clock_ = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
  if (!sleep_) sleep_ = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
  last_ = clock_() - period_;  // the first frame comes at once, one period long
}

float FramePacer::Next() {
  const double now = clock_();
  const Decision d = Decide(now - last_, period_);
  if (d.waitSeconds > 0) sleep_(d.waitSeconds);
  // This is the planned start, not a fresh clock reading: a sleep that overruns shows up in the
  // next sinceLast instead of being lost.
  last_ = now + d.waitSeconds;
  return d.frameSeconds;
}

}  // namespace fr
