#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Animator;
class Rigidbody;

/// A rival racer of a race level. Registers with the level controller when it starts and waits
/// for the start; the finish volume freezes it past the line, the ground below the course puts
/// it back at its last checkpoint.
class Enemy : public Component {
 public:
  bool canMove = true;
  bool PlayerDied = false;
  float forwardMoveSpeed = 6;
  float defaultForwardMoveSpeed = 6;
  float strafeSpeed = 3;
  float defaultStrafeSpeed = 3;
  float jumpStrength = 6;
  float defaultJumpStrength = 6;
  Ref<Animator> playerAnimator;
  Ref<GameObject> playerBody;
  Ref<Rigidbody> playerRigidbody;
  Ref<GameObject> lastCheckpoint;
  Ref<GameObject> nearestPlatform;

  void Start() override;
  /// Speeds back to their defaults.
  void ResetMovementValues();
};

}  // namespace fr
