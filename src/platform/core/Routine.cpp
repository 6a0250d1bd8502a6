#include "platform/core/Routine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fr {

void Routine::promise_type::unhandled_exception() {
  // Routines run game code between frames; an exception escaping one is a programming error.
  Log::Error("routine: unhandled exception");
  std::fprintf(stderr, "routine: unhandled exception\n");
  std::abort();
}

namespace detail {
int64_t FixedStepCount();

void SuspendFor(Routine::Handle h, WaitKind kind, float seconds) {
  auto& p = h.promise();
  p.wait = kind;
  p.until = (kind == WaitKind::SecondsUnscaled ? Time::unscaledTime : Time::time) + seconds;
  p.suspendedFrame = Time::frameCount;
  p.suspendedStep = FixedStepCount();
}
}  // namespace detail

}  // namespace fr
