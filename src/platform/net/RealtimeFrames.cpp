/*
 * Paces engine frames to the wall clock: Step sleeps out the rest of the period and passes on the
 * measured time, and Run repeats it until its time or stop test ends it.
 */
#include "platform/net/RealtimeFrames.h"

#include <thread>

#include "platform/core/Engine.h"

namespace fr {

RealtimeFrames::RealtimeFrames(Engine& engine, float fps)
    : engine_(engine),
      period_(
          std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / fps))),
      last_(std::chrono::steady_clock::now()) {}

void RealtimeFrames::Step() {
  const auto due = last_ + period_;
  if (std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
  const auto now = std::chrono::steady_clock::now();
  const float elapsed = std::chrono::duration<float>(now - last_).count();
  // Restarting from the real time means lateness is not caught up: after 50 ms, one frame gets
  // 0.05 s.
  last_ = now;
  engine_.Frame(elapsed);
}

bool RealtimeFrames::Run(float seconds, const std::function<bool()>& stop) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                          std::chrono::duration<double>(seconds));
  while (std::chrono::steady_clock::now() < end) {
    Step();
    if (stop && stop()) return true;
  }
  return false;
}

}  // namespace fr
