#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/LayerMask.h"

namespace fr {

class Animator;
class Rigidbody;
class CapsuleCollider;
class ParticleSystem;
class TrailRenderer;
class FloatingJoystick;
class PlayerScript;
class Text;

/// The numbers and switches in which the runner controllers' shared moves differ. Each
/// controller keeps one constant set and returns it from Runner::Rules().
struct RunnerRules {
  float wallLean = 0.2f;                ///< x of `forceDirection` at a side wall, toward the wall (< 0: away)
  float jumpWait = 0.1f;                ///< seconds after a jump before the next may start
  float climbStrafeSpeed = 2;           ///< `strafeSpeed` while climbing
  bool resetWhenHighRayHits = true;     ///< the high ray's hit drops booster speed at once
  bool resetAtClimbStart = false;       ///< the climb itself drops booster speed
  bool groundRayUsesReach = false;      ///< ground ray as long as `raycastMaxDistance`; else 0.35
  bool climbUntilLowRayClears = false;  ///< climb on while the low ray sees the wall; else the high ray
  bool bodyOnParentToo = true;          ///< body(): the nearest parent's rigid body when the runner has none
};

/// What every humanlike runner is: the crowd runner (PlayerScript), the rival (Enemy) and the
/// giant (GiantPlayerScript). It holds the runner's tuning, its sensed contacts, its parts and
/// its formation slot, and performs the shared moves: sensing with five short rays per physics
/// step, running forward and steering, lifting at a wall, and the parkour moves (jump, obstacle
/// jump, slide, vault, climb) with the land puff. Where the controllers differ, their Rules()
/// and the few hooks below decide. Content names the fields on the controllers; the rival
/// carries the formation slot and the speed effects unused.
class Runner : public Component {
 public:
  // Switches.
  bool canClimb = true;
  bool canJump = true;
  bool canMoveForward = true;
  bool canGrabSideWalls = true;  ///< carried, not read
  bool canSlide = true;
  bool canPuff = true;
  bool canVault = true;
  bool canMove = true;
  bool PlayerDied = false;  ///< not (or no longer) active: idle crowd runners start so; a beaten giant
  bool IsGiantPlayer = false;

  // Tuning.
  float rotationSpeed = 0;            ///< not read
  float forwardMoveSpeed = 4;         ///< units/s
  float defaultForwardMoveSpeed = 4;  ///< units/s
  float upMoveSpeed = 4;              ///< units/s lifted by MoveUp
  float defaultUpMoveSpeed = 4;
  float raycastMaxDistance = 0.4f;  ///< front and side rays, units
  LayerMask environment;            ///< layers the rays hit
  float strafeSpeed = 3;
  float defaultStrafeSpeed = 3;
  float jumpStrength = 7;
  float defaultJumpStrength = 7;
  float obstaclesJumpStrength = 5;
  float defaultObstaclesJumpStrength = 5;
  float rotationSmoothing = 0.2f;  ///< fraction of the remaining lean turn per physics step
  Quat leftRotationTarget{1, 0, 0, 0};
  Quat rightRotationTarget{1, 0, 0, 0};
  Quat frontRotationTargetLeft{1, 0, 0, 0};
  Quat frontRotationTargetRight{1, 0, 0, 0};
  Ref<GameObject> lastCheckpoint;  ///< where a fall below the course puts the runner back

  // Sensed.
  float onAirTime = 0;
  bool grounded = false;
  bool onLeftWall = false;
  bool onRightWall = false;
  bool onFrontWall = false;
  bool onFrontWallSecondary = false;
  Vec3 forceDirection{0, 1, 0};
  int animatorGrounded = 0, animatorLeftWall = 0, animatorRightWall = 0, animatorFrontWall = 0, animatorJump = 0,
      animatorSlide = 0;

  // Parts.
  Ref<FloatingJoystick> joystick;
  Ref<GameObject> raycastPositionBottom;  ///< low ray origin of the crowd runner and the giant
  Ref<GameObject> raycastPositionTop;     ///< high ray origin near the head
  Ref<Rigidbody> playerRigidbody;
  Ref<Animator> playerAnimator;  ///< the spawned model's
  Ref<CapsuleCollider> playerCollider;
  Ref<GameObject> playerBody;  ///< the spawned model, the part that leans
  Ref<ParticleSystem> jumpPuff, landPuff, speedEffect, speedUpEffect;
  Ref<TrailRenderer> trailEffect;
  Ref<ParticleSystem> confettiEffect, fallingConfetti;
  Ref<Text> playerName, playerPosition;

  // The formation slot behind the lead, and the walks into it.
  Vec3 TargetPos{0, 0, 0};
  bool MoveToTargetPos = false;
  bool MoveTowardsPlayer = false;  ///< an idle runner sliding back toward the crowd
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
  float TargetMoveTime = 1;
  float TargetMoveCountTime = 0;

  /// Casts the front rays (low and high), the ground ray and the two side rays against
  /// `environment`; sets the contact flags, `forceDirection` and the animation flags; starts
  /// ClimbUp when the high ray hits and LandPuff on the ground once the level runs. Once per
  /// physics step.
  void CheckPlayerState();
  /// Zeroes the velocity and lifts the runner along its up axis by `upMoveSpeed` × step time.
  void MoveUp();
  /// Speeds back to their defaults, animation speed 1.2; speed lines stopped, trail hidden.
  void ResetMovementValues();

  // Moves: each tests its gate flag first and is harmless to start twice. Start them with
  // `someComponent.StartCoroutine(runner.Jump())`; they run on that component's schedule and
  // end quietly if the runner is destroyed meanwhile.
  Routine Jump();
  Routine JumpOverObstacles();
  Routine PerformSlide();
  Routine Vault();
  Routine ClimbUp();
  Routine LandPuff();

  /// The runner's animator, once its model has been spawned.
  Animator* anim() const;
  /// The runner's rigid body (see RunnerRules::bodyOnParentToo).
  Rigidbody* body() const;

 protected:
  /// The constants of this controller's moves.
  virtual const RunnerRules& Rules() const = 0;
  /// Origin of the low front ray, the ground ray and the wall-ahead ray.
  virtual const Ref<GameObject>& LowRayOrigin() const { return raycastPositionBottom; }
  /// After the ground ray of each physics step, with its result.
  virtual void OnGroundSensed(bool) {}
  /// When a jump starts (past its gate).
  virtual void OnJumpStart() {}
  /// When a slide starts (past its gate).
  virtual void OnSlideStart() {}
  /// When an obstacle jump has ended: a follower closes up on its slot again.
  virtual void AfterObstacleJump();

  /// Hashes the animator parameters every runner sets ("Grounded", "LeftWall", "RightWall",
  /// "FrontWall", "Jump", "Slide") into the runner's ids, once, when it wakes.
  void HashAnimatorParameters();
  /// Finds the runner's own rigid body and capsule, and sets the four lean targets.
  void FindPartsAndLeanTargets();
  /// The frame step's jump: a wall within 2 units ahead of the low ray origin while grounded
  /// starts Jump.
  void JumpWhenWallAhead();
  /// Moves toward the formation slot behind the lead at `rate` units/s (5 when joining, 10 when
  /// re-forming); true once the slot is reached or `TargetMoveTime` has passed. Needs a lead.
  bool FormationMove(float rate, float dt);
  /// The running part of a physics step for a steered runner: senses, runs forward, lifts at a
  /// front wall, drops sideways speed in the open air, strafes by `h` (−1..1) and leans the
  /// model. `canLeft` / `canRight` are the side limits (the crowd's) or both true (the giant).
  void RunAndSteer(float h, float dt, bool canLeft, bool canRight);
};

}  // namespace fr
