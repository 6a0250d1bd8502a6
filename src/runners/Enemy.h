#pragma once
#include <vector>

#include "runners/Runner.h"

namespace fr {

class Collider;

/// A rival racer of a race level (tag "Enemy"). Registers with the level controller when it
/// starts and waits for the start; then it runs along world +z by itself, senses walls and
/// ground like a crowd runner, climbs, jumps and slides when the course asks, and while in the
/// air steers toward the platform its last checkpoint chose (`nearestPlatform`). It has no
/// steering input and no formation. The finish volume freezes it past the line; the ground
/// below the course puts it back at its last checkpoint.
class Enemy : public Runner {
 public:
  bool canMoveLeft = true;   ///< carried, not read
  bool canMoveRight = true;  ///< carried, not read
  bool canNavigate = false;  ///< true while airborne: the rival may steer for its platform

  // Navigation.
  std::vector<Ref<Collider>> collidersNearEnemy;  ///< not read
  Ref<GameObject> nearestPlatform;                ///< the platform to steer for; checkpoints replace it
  float pX = 0, pY = 0;                           ///< not read
  float smoothTranslation = 10;                   ///< gain of the steering push (with jumpStrength and distance)

  Ref<PlayerScript> player;  ///< not read
  Ref<Text> playerPos;
  Ref<GameObject> forwarRaycastPosition;  ///< low ray origin near the feet (front, ground, wall-ahead rays)

  /// Rivals run a little slower than the crowd (4.5 units/s, set by level at start) and jump
  /// with 6; the jump strength is also the gain of the steering push.
  Enemy();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(Collision& collision) override;

  /// One steering push toward `nearestPlatform`, 0.1 s after it starts, if the rival is then
  /// in the air and touches no wall. One starts every physics step.
  Routine NavigateToNextPlatform();

 protected:
  const RunnerRules& Rules() const override;
  const Ref<GameObject>& LowRayOrigin() const override { return forwarRaycastPosition; }
  /// The ground ray switches the air steering: on the ground off, in the air on (not once the
  /// game has ended).
  void OnGroundSensed(bool hit) override;
  void OnJumpStart() override { canNavigate = true; }
  /// A rival holds no slot to close up on.
  void AfterObstacleJump() override {}
};

}  // namespace fr
