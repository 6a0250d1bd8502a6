#include "runners/RunnerTypes.h"

#include "platform/anim/Animator.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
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
#include "runners/SwipteUpTriggerObj.h"

namespace fr {

void RegisterRunnerTypes() {
  Reflect<PlayerScript>("PlayerScript")
      .Field("canMove", &PlayerScript::canMove)
      .Field("PlayerDied", &PlayerScript::PlayerDied)
      .Field("IsGiantPlayer", &PlayerScript::IsGiantPlayer)
      .Field("rotationSpeed", &PlayerScript::rotationSpeed)
      .Field("upMoveSpeed", &PlayerScript::upMoveSpeed)
      .Field("raycastMaxDistance", &PlayerScript::raycastMaxDistance)
      .Field("environment", &PlayerScript::environment)
      .Field("obstaclesJumpStrength", &PlayerScript::obstaclesJumpStrength)
      .Field("rotationSmoothing", &PlayerScript::rotationSmoothing)
      .Field("raycastPositionBottom", &PlayerScript::raycastPositionBottom)
      .Field("raycastPositionTop", &PlayerScript::raycastPositionTop)
      .Field("jumpPuff", &PlayerScript::jumpPuff)
      .Field("landPuff", &PlayerScript::landPuff)
      .Field("speedEffect", &PlayerScript::speedEffect)
      .Field("speedUpEffect", &PlayerScript::speedUpEffect)
      .Field("trailEffect", &PlayerScript::trailEffect)
      .Field("confettiEffect", &PlayerScript::confettiEffect)
      .Field("fallingConfetti", &PlayerScript::fallingConfetti)
      .Field("playerName", &PlayerScript::playerName)
      .Field("playerPosition", &PlayerScript::playerPosition)
      .Field("xDiff", &PlayerScript::xDiff)
      .Field("zDiff", &PlayerScript::zDiff)
      .Field("IsEnemyPlayer", &PlayerScript::IsEnemyPlayer)
      .Field("PlayerIndex", &PlayerScript::PlayerIndex)
      .Field("PlayerRow", &PlayerScript::PlayerRow)
      .Field("JoinWhenStart", &PlayerScript::JoinWhenStart)
      .Field("TargetMoveTime", &PlayerScript::TargetMoveTime)
      .Op("CheckPlayerState", &PlayerScript::CheckPlayerState)
      .Op("MoveUp", &PlayerScript::MoveUp)
      .Op("ResetMovementValues", &PlayerScript::ResetMovementValues)
      .Op("CheckAllPlayersReadyToAttack", &PlayerScript::CheckAllPlayersReadyToAttack)
      .Op("Jump", &PlayerScript::Jump)
      .Op("JumpOverObstacles", &PlayerScript::JumpOverObstacles)
      .Op("PerformSlide", &PlayerScript::PerformSlide)
      .Op("Vault", &PlayerScript::Vault);

  Reflect<CameraControls>("CameraControls")
      .Field("cameraSmoothing", &CameraControls::cameraSmoothing)
      .Op("RotateCam", &CameraControls::RotateCam)
      .Op("RotateToPrevState", &CameraControls::RotateToPrevState);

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

  Reflect<GiantPlayerScript>("GiantPlayerScript")
      .Field("canMove", &GiantPlayerScript::canMove)
      .Field("IsGiantPlayer", &GiantPlayerScript::IsGiantPlayer)
      .Field("IsEndPlayer", &GiantPlayerScript::IsEndPlayer)
      .Field("rotationSpeed", &GiantPlayerScript::rotationSpeed)
      .Field("forwardMoveSpeed", &GiantPlayerScript::forwardMoveSpeed)
      .Field("upMoveSpeed", &GiantPlayerScript::upMoveSpeed)
      .Field("raycastMaxDistance", &GiantPlayerScript::raycastMaxDistance)
      .Field("environment", &GiantPlayerScript::environment)
      .Field("jumpStrength", &GiantPlayerScript::jumpStrength)
      .Field("obstaclesJumpStrength", &GiantPlayerScript::obstaclesJumpStrength)
      .Field("rotationSmoothing", &GiantPlayerScript::rotationSmoothing)
      .Field("raycastPositionBottom", &GiantPlayerScript::raycastPositionBottom)
      .Field("raycastPositionTop", &GiantPlayerScript::raycastPositionTop)
      .Field("jumpPuff", &GiantPlayerScript::jumpPuff)
      .Field("landPuff", &GiantPlayerScript::landPuff)
      .Field("speedEffect", &GiantPlayerScript::speedEffect)
      .Field("speedUpEffect", &GiantPlayerScript::speedUpEffect)
      .Field("trailEffect", &GiantPlayerScript::trailEffect)
      .Field("confettiEffect", &GiantPlayerScript::confettiEffect)
      .Field("fallingConfetti", &GiantPlayerScript::fallingConfetti)
      .Field("playerName", &GiantPlayerScript::playerName)
      .Field("playerPosition", &GiantPlayerScript::playerPosition)
      .Field("IsEnemyPlayer", &GiantPlayerScript::IsEnemyPlayer)
      .Field("JoinWhenStart", &GiantPlayerScript::JoinWhenStart)
      .Field("AttackPoints", &GiantPlayerScript::AttackPoints)
      .Field("TargetMoveTime", &GiantPlayerScript::TargetMoveTime)
      .Op("FindTargetPlayerToLook", &GiantPlayerScript::FindTargetPlayerToLook)
      .Op("SetAnimation", &GiantPlayerScript::SetAnimation)
      .Op("ChangeAnimation", &GiantPlayerScript::ChangeAnimation)
      .Op("GiantIdelFinish", &GiantPlayerScript::GiantIdelFinish)
      .Op("EnablePlayerDestroyEffect", &GiantPlayerScript::EnablePlayerDestroyEffect)
      .Op("CheckPlayerState", &GiantPlayerScript::CheckPlayerState)
      .Op("MoveUp", &GiantPlayerScript::MoveUp)
      .Op("ResetMovementValues", &GiantPlayerScript::ResetMovementValues)
      .Op("Jump", &GiantPlayerScript::Jump)
      .Op("JumpOverObstacles", &GiantPlayerScript::JumpOverObstacles)
      .Op("PerformSlide", &GiantPlayerScript::PerformSlide)
      .Op("Vault", &GiantPlayerScript::Vault);

  Reflect<Enemy>("Enemy")
      .Field("canMove", &Enemy::canMove)
      .Field("rotationSpeed", &Enemy::rotationSpeed)
      .Field("forwardMoveSpeed", &Enemy::forwardMoveSpeed)
      .Field("defaultForwardMoveSpeed", &Enemy::defaultForwardMoveSpeed)
      .Field("upMoveSpeed", &Enemy::upMoveSpeed)
      .Field("raycastMaxDistance", &Enemy::raycastMaxDistance)
      .Field("environment", &Enemy::environment)
      .Field("strafeSpeed", &Enemy::strafeSpeed)
      .Field("jumpStrength", &Enemy::jumpStrength)
      .Field("obstaclesJumpStrength", &Enemy::obstaclesJumpStrength)
      .Field("rotationSmoothing", &Enemy::rotationSmoothing)
      .Field("nearestPlatform", &Enemy::nearestPlatform)
      .Field("smoothTranslation", &Enemy::smoothTranslation)
      .Field("lastCheckpoint", &Enemy::lastCheckpoint)
      .Field("playerPos", &Enemy::playerPos)
      .Field("playerName", &Enemy::playerName)
      .Field("forwarRaycastPosition", &Enemy::forwarRaycastPosition)
      .Field("raycastPositionTop", &Enemy::raycastPositionTop)
      .Field("jumpPuff", &Enemy::jumpPuff)
      .Field("landPuff", &Enemy::landPuff)
      .Op("CheckPlayerState", &Enemy::CheckPlayerState)
      .Op("MoveUp", &Enemy::MoveUp)
      .Op("ResetMovementValues", &Enemy::ResetMovementValues)
      .Op("Jump", &Enemy::Jump)
      .Op("JumpOverObstacles", &Enemy::JumpOverObstacles)
      .Op("PerformSlide", &Enemy::PerformSlide)
      .Op("Vault", &Enemy::Vault)
      .Op("NavigateToNextPlatform", &Enemy::NavigateToNextPlatform);

  Reflect<Ground>("Ground");
  Reflect<PlayerMoveTrigger>("PlayerMoveTrigger");
  Reflect<PlayerAttachTrigger>("PlayerAttachTrigger");
  Reflect<SwipteUpTriggerObj>("SwipteUpTriggerObj");
}

}  // namespace fr
