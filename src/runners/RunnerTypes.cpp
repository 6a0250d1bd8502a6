/*
 * Describes the runner controllers and the components around them to the type registry, tying
 * string names to C++ members. Fields expose data and ops expose methods under those names. What
 * the controllers share is described once on Runner, and each controller links to it through Base,
 * adding just its own entries. The strings are separate from the C++ identifiers: renaming a
 * member leaves the registered name as it was, while changing a string changes the name that
 * content has to use.
 */
#include "runners/RunnerTypes.h"

#include "platform/anim/Animator.h"
#include "platform/core/TypeRegistry.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "runners/CameraControls.h"
#include "runners/ChangeAnimator.h"
#include "runners/ChangeGiantPlayerAnimatons.h"
#include "runners/Enemy.h"
#include "runners/GiantPlayerScript.h"
#include "runners/Ground.h"
#include "runners/PlayerAttachTrigger.h"
#include "runners/PlayerMoveTrigger.h"
#include "runners/PlayerScript.h"
#include "runners/Runner.h"
#include "runners/SwipteUpTriggerObj.h"

namespace fr {

// Live state such as `grounded`, the wall flags and the gate flags other than `canMove` is not
// listed, nor are ClimbUp and LandPuff, which CheckPlayerState starts itself.
// `defaultForwardMoveSpeed` is listed but the strafe and jump defaults are not, so setting
// `jumpStrength` by name does not move the default that Jump falls back to.
void RegisterRunnerTypes() {
  // The fields and moves the three runner controllers share, registered once on their base.
  Reflect<Runner>("Runner")
      .Field("canMove", &Runner::canMove)
      .Field("PlayerDied", &Runner::PlayerDied)
      .Field("IsGiantPlayer", &Runner::IsGiantPlayer)
      .Field("rotationSpeed", &Runner::rotationSpeed)
      .Field("forwardMoveSpeed", &Runner::forwardMoveSpeed)
      .Field("defaultForwardMoveSpeed", &Runner::defaultForwardMoveSpeed)
      .Field("upMoveSpeed", &Runner::upMoveSpeed)
      .Field("raycastMaxDistance", &Runner::raycastMaxDistance)
      .Field("environment", &Runner::environment)
      .Field("strafeSpeed", &Runner::strafeSpeed)
      .Field("jumpStrength", &Runner::jumpStrength)
      .Field("obstaclesJumpStrength", &Runner::obstaclesJumpStrength)
      .Field("rotationSmoothing", &Runner::rotationSmoothing)
      .Field("lastCheckpoint", &Runner::lastCheckpoint)
      .Field("raycastPositionBottom", &Runner::raycastPositionBottom)
      .Field("raycastPositionTop", &Runner::raycastPositionTop)
      .Field("jumpPuff", &Runner::jumpPuff)
      .Field("landPuff", &Runner::landPuff)
      .Field("speedEffect", &Runner::speedEffect)
      .Field("speedUpEffect", &Runner::speedUpEffect)
      .Field("trailEffect", &Runner::trailEffect)
      .Field("confettiEffect", &Runner::confettiEffect)
      .Field("fallingConfetti", &Runner::fallingConfetti)
      .Field("playerName", &Runner::playerName)
      .Field("playerPosition", &Runner::playerPosition)
      .Field("xDiff", &Runner::xDiff)
      .Field("zDiff", &Runner::zDiff)
      .Field("IsEnemyPlayer", &Runner::IsEnemyPlayer)
      .Field("PlayerIndex", &Runner::PlayerIndex)
      .Field("PlayerRow", &Runner::PlayerRow)
      .Field("JoinWhenStart", &Runner::JoinWhenStart)
      .Field("TargetMoveTime", &Runner::TargetMoveTime)
      .Op("CheckPlayerState", &Runner::CheckPlayerState)
      .Op("MoveUp", &Runner::MoveUp)
      .Op("ResetMovementValues", &Runner::ResetMovementValues)
      .Op("Jump", &Runner::Jump)
      .Op("JumpOverObstacles", &Runner::JumpOverObstacles)
      .Op("PerformSlide", &Runner::PerformSlide)
      .Op("Vault", &Runner::Vault);
  // Adds no field of its own; its tuning is reached through the Runner entries. A new field that
  // the rival and the giant also need belongs on Runner, not here.
  Reflect<PlayerScript>("PlayerScript")
      .Base<Runner>()
      .Op("CheckAllPlayersReadyToAttack", &PlayerScript::CheckAllPlayersReadyToAttack);
  // `GiantIdelFinish` is also registered on ChangeAnimator and ChangeGiantPlayerAnimatons, each
  // time bound to that class's own method. Whoever changes the string has to change all three to
  // keep them alike.
  Reflect<GiantPlayerScript>("GiantPlayerScript")
      .Base<Runner>()
      .Field("IsEndPlayer", &GiantPlayerScript::IsEndPlayer)
      .Field("AttackPoints", &GiantPlayerScript::AttackPoints)
      .Op("FindTargetPlayerToLook", &GiantPlayerScript::FindTargetPlayerToLook)
      .Op("SetAnimation", &GiantPlayerScript::SetAnimation)
      .Op("ChangeAnimation", &GiantPlayerScript::ChangeAnimation)
      .Op("GiantIdelFinish", &GiantPlayerScript::GiantIdelFinish)
      .Op("EnablePlayerDestroyEffect", &GiantPlayerScript::EnablePlayerDestroyEffect);
  // `forwarRaycastPosition` is the rival's own entry, beside the two ray origins it inherits from
  // Runner. The spelling of the string is part of the registered name.
  Reflect<Enemy>("Enemy")
      .Base<Runner>()
      .Field("nearestPlatform", &Enemy::nearestPlatform)
      .Field("smoothTranslation", &Enemy::smoothTranslation)
      .Field("playerPos", &Enemy::playerPos)
      .Field("forwarRaycastPosition", &Enemy::forwarRaycastPosition)
      .Op("NavigateToNextPlatform", &Enemy::NavigateToNextPlatform);

  // This type and those below have no Base link, so what they list here is all that is registered
  // for them.
  Reflect<CameraControls>("CameraControls")
      .Field("cameraSmoothing", &CameraControls::cameraSmoothing)
      .Op("RotateCam", &CameraControls::RotateCam)
      .Op("RotateToPrevState", &CameraControls::RotateToPrevState);

  // The trails, the banner and the unlock cost are fields, while locking and unlocking are ops, so
  // data and actions can both be reached by name.
  Reflect<ChangeAnimator>("ChangeAnimator")
      .Field("mainMenuAnimator", &ChangeAnimator::mainMenuAnimator)
      .Field("locker", &ChangeAnimator::locker)
      .Field("leftHandTrail", &ChangeAnimator::leftHandTrail)
      .Field("rightHandTrail", &ChangeAnimator::rightHandTrail)
      .Field("costToUnlock", &ChangeAnimator::costToUnlock)
      .Field("unlockedBanner", &ChangeAnimator::unlockedBanner)
      .Field("IsUpgradePage", &ChangeAnimator::IsUpgradePage)
      .Op("EnableTrails", &ChangeAnimator::EnableTrails)
      .Op("LockThisCharacter", &ChangeAnimator::LockThisCharacter)
      .Op("UnlockThisCharacter", &ChangeAnimator::UnlockThisCharacter)
      .Op("AlreadyUnlocked", &ChangeAnimator::AlreadyUnlocked)
      .Op("GiantIdelFinish", &ChangeAnimator::GiantIdelFinish);
  Reflect<ChangeGiantPlayerAnimatons>("ChangeGiantPlayerAnimatons")
      .Op("AnimEnd", &ChangeGiantPlayerAnimatons::AnimEnd)
      .Op("GiantIdelFinish", &ChangeGiantPlayerAnimatons::GiantIdelFinish);

  // These four register a name alone, with no fields or ops. A tunable value added to one of them
  // needs its own Field entry before it can be set by name.
  Reflect<Ground>("Ground");
  Reflect<PlayerMoveTrigger>("PlayerMoveTrigger");
  Reflect<PlayerAttachTrigger>("PlayerAttachTrigger");
  Reflect<SwipteUpTriggerObj>("SwipteUpTriggerObj");
}

}  // namespace fr
