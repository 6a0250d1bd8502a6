// What the engine's files share beyond Engine.h: the records of delayed calls and routines and
// the clock values the frame loop and the routines both read. The engine is one class behind
// Engine.h; its code is split by what it does, and only those files include this one:
//   Engine.cpp          the context itself, objects created, copied, destroyed and found
//   EngineFrame.cpp     the frame loop and the lifecycle calls it drives (wakes, starts, hooks, destroys)
//   EngineRoutines.cpp  delayed calls (Invoke) and routines
#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace fr {

// Physics steps taken since the engine was made (routines waiting for the next step read it).
extern int64_t gFixedSteps;
// Times this close count as reached.
constexpr float kTimeEpsilon = 1e-5f;

struct Engine::Invocation {
  Ref<Component> target;
  std::string name;
  float due = 0;
  float repeat = 0;
  bool unscaled = false;
  bool cancelled = false;
};

struct Engine::RoutineState {
  RoutineId id = 0;
  Ref<Component> owner;
  std::vector<Routine::Handle> stack;  // outermost first; the last one is running or waiting
  bool cancelled = false;
  bool running = false;
  bool finished = false;

  void DestroyFrames() {
    while (!stack.empty()) {
      stack.back().destroy();
      stack.pop_back();
    }
  }
};

}  // namespace fr
