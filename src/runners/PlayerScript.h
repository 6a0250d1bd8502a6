#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"

namespace fr {

class Animator;
class Rigidbody;
class CapsuleCollider;
class ParticleSystem;
class TrailRenderer;
class FloatingJoystick;
class Text;

/// The runner of the player's side: the lead runner, the crowd behind it and the idle runners
/// waiting on the course. Runs along world +z by itself, strafes with the joystick, senses walls
/// and ground with five short rays per physics step, and performs the parkour moves (ledge
/// step-up, climb, jump, obstacle jump, slide, vault). Followers hold a formation slot behind the
/// lead; at the end of an attack level they walk to the giant's attack points.
class PlayerScript : public Component {
 public:
  bool canClimb = true;
  bool canJump = true;
  bool canMoveForward = true;
  bool canGrabSideWalls = true;
  bool canSlide = true;
  bool canPuff = true;
  bool canVault = true;
  bool canMove = true;
  bool PlayerDied = false;   ///< not (or no longer) an active crowd member; idle runners start so
  bool IsGiantPlayer = false;
  Ref<FloatingJoystick> joystick;
  float rotationSpeed = 0;
  float forwardMoveSpeed = 4;         ///< units/s
  float defaultForwardMoveSpeed = 4;  ///< units/s
  float upMoveSpeed = 4;              ///< units/s lifted by MoveUp
  float defaultUpMoveSpeed = 4;
  float raycastMaxDistance = 0.4f;    ///< front and side rays, units
  LayerMask environment;              ///< layers the rays hit
  float strafeSpeed = 3;
  float defaultStrafeSpeed = 3;
  float jumpStrength = 7;
  float defaultJumpStrength = 7;
  float obstaclesJumpStrength = 5;
  float defaultObstaclesJumpStrength = 5;
  float rotationSmoothing = 0.2f;     ///< fraction of the remaining lean turn per physics step
  Quat leftRotationTarget{1, 0, 0, 0};
  Quat rightRotationTarget{1, 0, 0, 0};
  Quat frontRotationTargetLeft{1, 0, 0, 0};
  Quat frontRotationTargetRight{1, 0, 0, 0};
  Ref<GameObject> lastCheckpoint;
  float onAirTime = 0;
  bool grounded = false;
  bool onLeftWall = false;
  bool onRightWall = false;
  bool onFrontWall = false;
  bool onFrontWallSecondary = false;
  Vec3 forceDirection{0, 1, 0};
  int animatorGrounded = 0, animatorLeftWall = 0, animatorRightWall = 0, animatorFrontWall = 0, animatorJump = 0,
      animatorSlide = 0;
  Ref<GameObject> raycastPositionBottom;
  Ref<GameObject> raycastPositionTop;
  Ref<Rigidbody> playerRigidbody;
  Ref<Animator> playerAnimator;
  Ref<CapsuleCollider> playerCollider;
  Ref<GameObject> playerBody;
  Ref<ParticleSystem> jumpPuff, landPuff, speedEffect, speedUpEffect;
  Ref<TrailRenderer> trailEffect;
  Ref<ParticleSystem> confettiEffect, fallingConfetti;
  Ref<Text> playerName, playerPosition;
  Vec3 TargetPos{0, 0, 0};
  bool MoveToTargetPos = false;
  bool MoveTowardsPlayer = false;
  bool MoveToGiantPlayerTargetPos = false;
  Ref<PlayerScript> TargetPlayer;
  float xDiff = 0;
  float zDiff = 0;
  bool IsEnemyPlayer = false;
  bool IsMainPlayer = false;
  bool triggeredwithsidefall = false;
  int PlayerIndex = -1;
  int PlayerRow = -1;
  bool ResetPlayerPos = false;
  bool JoinWhenStart = false;
  int PlayerAttackPointIndex = 0;
  float PlayerAnimSpeedTemp = 1.2f;
  float TargetMoveTime = 1;
  float TargetMoveCountTime = 0;
  bool PlayerSlided = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  /// Casts the five sensing rays; updates the contact flags, `forceDirection` and the animation
  /// flags; may start ClimbUp and LandPuff. Once per physics step.
  void CheckPlayerState();
  /// Zeroes the velocity and lifts the runner along its up axis by upMoveSpeed × step time.
  void MoveUp();
  void ResetMovementValues();
  void CheckAllPlayersReadyToAttack();

  // Moves: each tests its gate flag first and is harmless to start twice. Start them with
  // `someComponent.StartCoroutine(runner.Jump())`; they run on that component's schedule and
  // end quietly if the runner is destroyed meanwhile.
  Routine Jump();
  Routine JumpOverObstacles();
  Routine PerformSlide();
  Routine Vault();
  Routine ClimbUp();
  Routine LandPuff();

  /// The runner's animator, if its model has been spawned.
  Animator* anim() const;
  /// The rigid body on the runner or its nearest parent.
  Rigidbody* body() const;

 private:
  /// Moves toward the formation slot at `rate` units/s; true when the move has finished.
  bool FormationMove(float rate, float dt);
};

}  // namespace fr
