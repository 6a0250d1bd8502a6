#include "runners/Enemy.h"

#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"

namespace fr {

void Enemy::Start() {
  playerRigidbody = GetComponent<Rigidbody>();
  if (GameManager* gm = GameManager::Instance.Get()) gm->AddEnemyPlayer(this);
}

void Enemy::ResetMovementValues() {
  forwardMoveSpeed = defaultForwardMoveSpeed;
  strafeSpeed = defaultStrafeSpeed;
  jumpStrength = defaultJumpStrength;
  if (Animator* a = playerAnimator.Get()) a->speed = 1.2f;
}

}  // namespace fr
