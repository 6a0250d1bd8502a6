#pragma once
#include "platform/core/Component.h"
#include "runners/SideLimitOccupants.h"

namespace fr {

/// A volume along the right edge of the course: while a live crowd runner is inside, the
/// crowd cannot steer further right (GameManager::CanMoveRight). The flag is shared: the first
/// runner to leave gives steering back, even if others are still inside; one blown away or
/// switched off inside counts as leaving.
class RightCollideHandler : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void FixedUpdate() override;

 private:
  SideLimitOccupants occupants_;
};

}  // namespace fr
