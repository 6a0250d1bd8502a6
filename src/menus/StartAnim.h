#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace fr {

/// Flies its object into `TargetObj` when switched on: it moves to the target's local
/// position while shrinking to 0.4 (1 s, ease in-back) and spins two turns about z on the way
/// (0.5 s after 0.4 s). The target is first put back to scale 1.
class StartAnim : public Component {
 public:
  Ref<GameObject> TargetObj;   ///< where to fly; its local position is taken as one of this object
  float speed = 10;            ///< kept for the content; the flight's times are fixed
  bool StartMovement = false;  ///< set once the flight has started

  void OnEnable() override;
};

}  // namespace fr
