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
class ParticleSystem;
class TrailRenderer;
class FloatingJoystick;
class PlayerScript;
class Text;

/// The giant at the end of an attack level: registers as the level's end giant, faces one
/// crowd runner at a time (its victim), cycles through idle and attack animations, plays its
/// combo once when the lead comes near, and dies or wins when the health bar decides. It
/// carries the runner controller of the crowd (sensing, climbing, jumps, steering), with
/// steering that ignores the side limits and also takes the keyboard axis; content decides
/// whether its body moves at all (`canMove`, speeds).
class GiantPlayerScript : public Component {
 public:
  bool canClimb = true;
  bool canJump = true;
  bool canMoveForward = true;
  bool canGrabSideWalls = true;
  bool canSlide = true;
  bool canPuff = true;
  bool canVault = true;
  bool canMove = true;         ///< no code clears it; content may (a giant that stands still)
  bool PlayerDied = false;     ///< set when the giant is beaten
  bool IsGiantPlayer = false;  ///< model at scale 1.4 instead of 0.4
  bool IsEndPlayer = false;    ///< wears the end giant's model
  Ref<FloatingJoystick> joystick;
  float rotationSpeed = 0;
  float forwardMoveSpeed = 0;  ///< units/s; editor value (no tuning by level)
  float defaultForwardMoveSpeed = 0;
  float upMoveSpeed = 4;
  float defaultUpMoveSpeed = 4;
  float raycastMaxDistance = 0.4f;
  LayerMask environment;
  float strafeSpeed = 3;
  float defaultStrafeSpeed = 3;
  float jumpStrength = 6;
  float defaultJumpStrength = 6;
  float obstaclesJumpStrength = 5;
  float defaultObstaclesJumpStrength = 5;
  float rotationSmoothing = 0.2f;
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
  Ref<Animator> playerAnimator;  ///< the spawned model's
  Ref<CapsuleCollider> playerCollider;
  Ref<GameObject> playerBody;  ///< the spawned model
  Ref<ParticleSystem> jumpPuff, landPuff, speedEffect, speedUpEffect;
  Ref<TrailRenderer> trailEffect;
  Ref<ParticleSystem> confettiEffect, fallingConfetti;
  Ref<Text> playerName, playerPosition;
  Vec3 TargetPos{0, 0, 0};
  bool MoveToTargetPos = false;  ///< no code sets it for the giant
  bool MoveTowardsPlayer = false;
  Ref<PlayerScript> TargetPlayer;
  float xDiff = 0;
  float zDiff = 0;
  bool IsEnemyPlayer = false;  ///< stands in the "GiantIdle1" pose
  bool IsMainPlayer = false;
  bool triggeredwithsidefall = false;
  int PlayerIndex = -1;
  int PlayerRow = -1;
  bool ResetPlayerPos = false;
  bool JoinWhenStart = false;

  int AnimationIndex = 0;                     ///< current step of the idle/attack cycle
  std::vector<Ref<GameObject>> AttackPoints;  ///< crowd list entry i walks to point i
  Ref<PlayerScript> TargetPlayerToKill;       ///< the victim: faced, and struck next
  float Distance = 0;                         ///< last distance measured by CheckDistance
  float TargetMoveTime = 1;
  float TargetMoveCountTime = 0;
  bool IsComboPlaying = false;  ///< the close-range combo has been played

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  /// Chooses the victim: the last crowd entry that is present and alive, else entry 0.
  void FindTargetPlayerToLook();
  /// Plays animation number `Index`: 1, 2 the idles, 3..5 the attacks, 6 the combo, 7 the
  /// death (and the blast 3 s later), 8 the win. Other numbers set nothing.
  void SetAnimation(int Index);
  /// Advances the idle/attack cycle 1..5; nothing once the giant is beaten.
  void ChangeAnimation();
  /// Stores in `Distance` and returns the distance between the two objects' world positions.
  float CheckDistance(const GameObject& posi, const GameObject& posi2);
  void GiantIdelFinish() {}
  /// A full-size blast where the giant stands; the giant's object goes.
  void EnablePlayerDestroyEffect();

  // The runner controller the giant carries (the crowd runner's, unchanged).
  void CheckPlayerState();
  void MoveUp();
  void ResetMovementValues();
  Routine Jump();
  Routine JumpOverObstacles();
  Routine PerformSlide();
  Routine Vault();
  Routine ClimbUp();
  Routine LandPuff();

  /// The model's animator, once spawned.
  Animator* anim() const;
  /// The rigid body on the giant or its nearest parent, if any.
  Rigidbody* body() const;
};

}  // namespace fr
