#pragma once
#include "platform/core/Component.h"
#include "runners/SideLimitOccupants.h"

namespace fr {

/// A volume along the left edge of the course: while a live crowd runner is inside, the
/// crowd cannot steer further left (GameManager::CanMoveLeft). The flag is shared: the first
/// runner to leave gives steering back, even if others are still inside; one blown away or
/// switched off inside counts as leaving.
class LeftCollideHandler : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void FixedUpdate() override;

 private:
  SideLimitOccupants occupants_;
};

}  // namespace fr
