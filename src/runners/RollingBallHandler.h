#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

/// A ball that, once released, rolls along world −z toward the oncoming crowd, its visible
/// mesh turning about its own x axis. What it does to the runners it meets belongs to the
/// crowd trigger components on it (a killing body).
class RollingBallHandler : public Component {
 public:
  bool canMove = false;         ///< set by the ball's release volume
  float MoveSpeed = 1;          ///< units/s along −z
  float BallRotateSpeed = 2;    ///< degrees/s about the mesh's own x axis
  Ref<GameObject> VisibleBall;  ///< the rolling mesh

  void FixedUpdate() override;
};

}  // namespace fr
