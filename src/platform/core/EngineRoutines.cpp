// Delayed calls (Invoke, once or repeating) and routines: started, stopped, and resumed by the
// frame loop once what they wait for has come.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/EngineState.h"
#include "platform/core/Log.h"

namespace fr {

// --- delayed calls ---------------------------------------------------------------------------

void Engine::Invoke(Component& target, std::string_view name, float delay, float repeat, bool unscaled) {
  if (!target.HasOperation(name)) {
    Log::Error("Invoke: '" + target.TypeName() + "' on '" + target.gameObject().Path() + "' has no operation '" +
               std::string(name) + "'");
    return;
  }
  auto inv = std::make_unique<Invocation>();
  inv->target = Ref<Component>(&target);
  inv->name = std::string(name);
  // A negative delay counts as zero. The due time is on the clock chosen here, so RunDueInvokes
  // has to compare it with the same one.
  inv->due = (unscaled ? Time::unscaledTime : Time::time) + std::max(0.0f, delay);
  inv->repeat = repeat;
  inv->unscaled = unscaled;
  invokes_.push_back(std::move(inv));
}

void Engine::CancelInvoke(const Component& target, std::string_view name) {
  // Entries are only marked, since an operation run by RunDueInvokes may cancel while that loop is
  // walking the vector; its last step erases them.
  for (auto& inv : invokes_)
    if (inv->target.Handle() == target.Handle() && inv->name == name) inv->cancelled = true;
}

void Engine::CancelAllInvokes(const Component& target) {
  for (auto& inv : invokes_)
    if (inv->target.Handle() == target.Handle()) inv->cancelled = true;
}

bool Engine::IsInvoking(const Component& target, std::string_view name) const {
  for (const auto& inv : invokes_)
    if (!inv->cancelled && inv->target.Handle() == target.Handle() && inv->name == name) return true;
  return false;
}

void Engine::RunDueInvokes() {
  // Calls added by an operation during this pass lie beyond n and wait for the next pass, even
  // with zero delay, so one that reschedules itself can't keep this loop going.
  const size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    Invocation* inv = invokes_[i].get();
    if (inv->cancelled) continue;
    const float now = inv->unscaled ? Time::unscaledTime : Time::time;
    if (now + kTimeEpsilon < inv->due) continue;
    Component* c = inv->target.Get();
    if (!c) {
      inv->cancelled = true;
      continue;
    }
    // The entry is settled before the call, so the operation can cancel its own repetition or
    // schedule itself afresh. Repeats advance from due, not from now, which keeps the rhythm: due
    // 1.0, repeat 0.5 and now 2.2 give 1.5, and late calls catch up one per pass.
    if (inv->repeat > 0)
      inv->due += inv->repeat;
    else
      inv->cancelled = true;
    const std::string name = inv->name;  // the call may add invocations and move the vector
    c->CallOperation(name);
  }
  std::erase_if(invokes_, [](const auto& inv) { return inv->cancelled; });
}

// --- routines --------------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
  if (!owner.gameObject().IsLive() || !owner.gameObject().activeInHierarchy() || owner.destroyed_) {
    Log::Error("StartCoroutine: '" + owner.gameObject().Path() + "' is not active; the routine does not start");
    return 0;
  }
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  auto state = std::make_unique<RoutineState>();
  state->id = nextRoutineId_++;
  state->owner = Ref<Component>(&owner);
  state->stack.push_back(h);
  RoutineState* raw = state.get();
  routines_.push_back(std::move(state));
  const RoutineId id = raw->id;
  // The routine runs at once up to its first wait; one that never waits has already finished when
  // its id is returned.
  ResumeRoutine(*raw);
  return id;
}

// Runs the innermost frame until something has to wait. A child goes on top of its parent; when it
// finishes it is popped and the parent resumes in the same call, so [parent, child] shrinks to
// [parent] without losing a frame. Returns false once the routine has ended.
bool Engine::ResumeRoutine(RoutineState& r) {
  r.running = true;
  while (!r.stack.empty()) {
    Routine::Handle h = r.stack.back();
    h.promise().wait = WaitKind::None;
    h.resume();
    // A routine may stop itself while it runs. Its coroutine frame can't be destroyed in
    // mid-execution, so StopRoutine leaves only the mark and the frames go below, once resume has
    // returned.
    if (r.cancelled) break;
    if (h.done()) {
      h.destroy();
      r.stack.pop_back();
      continue;  // the awaiting parent goes on at once
    }
    auto& p = h.promise();
    if (p.wait == WaitKind::Child) {
      Routine::Handle child = std::exchange(p.child, {});
      if (child) {
        r.stack.push_back(child);
        continue;
      }
    }
    break;
  }
  r.running = false;
  if (r.cancelled || r.stack.empty()) {
    r.DestroyFrames();
    r.finished = true;
    return false;
  }
  return true;
}

void Engine::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r->id == id && !r->finished) {
      r->cancelled = true;
      if (!r->running) {
        r->DestroyFrames();
        r->finished = true;
      }
    }
}

void Engine::StopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (!r->finished && r->owner.Handle() == owner.Handle()) {
      r->cancelled = true;
      if (!r->running) {
        r->DestroyFrames();
        r->finished = true;
      }
    }
}

int Engine::RoutineCount() const {
  int n = 0;
  for (const auto& r : routines_)
    if (!r->finished) ++n;
  return n;
}

void Engine::RunDueRoutines(bool fixedStep) {
  // Routines started during the pass have already run to their first wait in StartRoutine, so they
  // are left for the next pass.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState* r = routines_[i].get();
    if (r->finished || r->running || r->stack.empty()) continue;
    if (!r->owner) {
      r->DestroyFrames();
      r->finished = true;
      continue;
    }
    auto& p = r->stack.back().promise();
    bool due = false;
    if (fixedStep) {
      due = p.wait == WaitKind::NextFixedStep && gFixedSteps > p.suspendedStep;
    } else if (Time::frameCount > p.suspendedFrame) {
      // Waits are looked at only in a frame later than the one recorded in suspendedFrame, so even
      // a wait of zero seconds doesn't resume within that frame.
      switch (p.wait) {
        case WaitKind::Seconds:
          due = Time::time + kTimeEpsilon >= p.until;
          break;
        case WaitKind::SecondsUnscaled:
          due = Time::unscaledTime + kTimeEpsilon >= p.until;
          break;
        case WaitKind::Until:
          due = !p.predicate || p.predicate();
          break;
        case WaitKind::NextFrame:
          due = true;
          break;
        case WaitKind::None:
          due = true;
          break;
        default:
          break;
      }
    }
    if (due) ResumeRoutine(*routines_[i]);
  }
  std::erase_if(routines_, [](const auto& r) { return r->finished && !r->running; });
}

}  // namespace fr
