#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"

namespace fr {

class Animator;
class Rigidbody;
class CapsuleCollider;
class Collider;
class ParticleSystem;
class PlayerScript;
class Text;

/// A rival racer of a race level (tag "Enemy"). Registers with the level controller when it
/// starts and waits for the start; then it runs along world +z by itself, senses walls and
/// ground like a crowd runner, climbs, jumps and slides when the course asks, and while in the
/// air steers toward the platform its last checkpoint chose (`nearestPlatform`). It has no
/// steering input and no formation. The finish volume freezes it past the line; the ground
/// below the course puts it back at its last checkpoint.
class Enemy : public Component {
 public:
  // Switches.
  bool canClimb = true;
  bool canJump = true;
  bool canMoveForward = true;
  bool canGrabSideWalls = true;  ///< carried, not read
  bool canSlide = true;
  bool canPuff = true;
  bool canVault = true;
  bool canMoveLeft = true;   ///< carried, not read
  bool canMoveRight = true;  ///< carried, not read
  bool canNavigate = false;  ///< true while airborne: the rival may steer for its platform
  bool canMove = true;       ///< cleared on registration until the level starts
  bool PlayerDied = false;   ///< carried; a rival is never killed

  // Tuning.
  float rotationSpeed = 0;        ///< not read
  float forwardMoveSpeed = 4.5f;  ///< units/s; set by level at start (4.5 or 5.5)
  float defaultForwardMoveSpeed = 4.5f;
  float upMoveSpeed = 4;  ///< units/s lifted by MoveUp
  float defaultUpMoveSpeed = 4;
  float raycastMaxDistance = 0.4f;  ///< front, ground and side rays, units
  LayerMask environment;            ///< layers the rays hit
  float strafeSpeed = 3;            ///< units/s; only the climb changes it
  float defaultStrafeSpeed = 3;
  float jumpStrength = 6;  ///< jump impulse; also the gain of the steering push
  float defaultJumpStrength = 6;
  float obstaclesJumpStrength = 5;
  float defaultObstaclesJumpStrength = 5;
  float rotationSmoothing = 0.2f;  ///< fraction of the remaining lean turn per step

  Quat leftRotationTarget{1, 0, 0, 0};
  Quat rightRotationTarget{1, 0, 0, 0};
  Quat frontRotationTargetLeft{1, 0, 0, 0};
  Quat frontRotationTargetRight{1, 0, 0, 0};
  float onAirTime = 0;  ///< not updated

  // Navigation.
  std::vector<Ref<Collider>> collidersNearEnemy;  ///< not read
  Ref<GameObject> nearestPlatform;                ///< the platform to steer for; checkpoints replace it
  float pX = 0, pY = 0;                           ///< not read
  float smoothTranslation = 10;                   ///< gain of the steering push (with jumpStrength and distance)
  Ref<GameObject> lastCheckpoint;                 ///< where a fall below the course puts the rival back

  Ref<PlayerScript> player;  ///< not read
  Ref<Text> playerPos, playerName;

  // Sensed.
  bool grounded = false;
  bool onLeftWall = false;
  bool onRightWall = false;
  bool onFrontWall = false;
  bool onFrontWallSecondary = false;
  Vec3 forceDirection{0, 1, 0};

  int animatorGrounded = 0, animatorLeftWall = 0, animatorRightWall = 0, animatorFrontWall = 0, animatorJump = 0,
      animatorSlide = 0;
  Ref<GameObject> forwarRaycastPosition;  ///< low ray origin near the feet (front, ground, wall-ahead rays)
  Ref<GameObject> raycastPositionTop;     ///< high ray origin near the head
  Ref<Rigidbody> playerRigidbody;
  Ref<Animator> playerAnimator;  ///< the spawned model's, set on registration
  Ref<CapsuleCollider> playerCollider;
  Ref<GameObject> playerBody;  ///< the spawned model, the part that leans
  Ref<ParticleSystem> jumpPuff, landPuff;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(Collision& collision) override;

  /// Casts the five sensing rays; updates the contact flags, `forceDirection`, `canNavigate`
  /// and the animation flags; may start ClimbUp and LandPuff. Once per physics step.
  void CheckPlayerState();
  /// Zeroes the velocity and lifts the rival along its up axis by upMoveSpeed × step time.
  void MoveUp();
  /// Forward, strafe and jump back to their defaults; animation speed 1.2.
  void ResetMovementValues();

  // Moves: each tests its gate flag first and is harmless to start twice. Start them with
  // `someComponent.StartCoroutine(rival.Jump())`; they end quietly if the rival goes meanwhile.
  Routine Jump();
  Routine JumpOverObstacles();
  Routine PerformSlide();
  Routine Vault();
  Routine ClimbUp();
  Routine LandPuff();
  /// One steering push toward `nearestPlatform`, 0.1 s after it starts, if the rival is then
  /// in the air and touches no wall. One starts every physics step.
  Routine NavigateToNextPlatform();

  /// The rival's animator, once its model has been spawned.
  Animator* anim() const;
  /// The rival's rigid body.
  Rigidbody* body() const;
};

}  // namespace fr
