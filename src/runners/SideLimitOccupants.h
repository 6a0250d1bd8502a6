#pragma once
#include <vector>

#include "platform/core/Ref.h"

namespace fr {

class GameObject;

/// The crowd runners standing in one side-limit volume, and the steering flag they hold down.
/// A live crowd runner entering clears the flag and leaving sets it again (the first to leave
/// gives the steering back, even if others are still inside). A runner that stops being a live
/// crowd runner inside the volume (blown away, destroyed, switched off) never reports an exit,
/// so each physics step `Sweep` counts it as having left; without that the crowd could not
/// steer toward that side for the rest of the level.
struct SideLimitOccupants {
  std::vector<Ref<GameObject>> inside;

  void Enter(GameObject& runner, bool& canMove);
  void Exit(GameObject& runner, bool& canMove);
  void Sweep(bool& canMove);
};

}  // namespace fr
