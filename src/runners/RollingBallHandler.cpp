/*
 * Moves the released ball and turns its mesh in the physics step, at two independent rates:
 * changing one does not adjust the other.
 */
#include "runners/RollingBallHandler.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace fr {

void RollingBallHandler::FixedUpdate() {
  if (!canMove) return;
  const float dt = Time::deltaTime;
  transform().Translate(Vec3(0, 0, -1) * dt * MoveSpeed, true);
  if (GameObject* mesh = VisibleBall.Get()) mesh->transform().Rotate(Vec3(BallRotateSpeed * dt, 0, 0));
}

}  // namespace fr
