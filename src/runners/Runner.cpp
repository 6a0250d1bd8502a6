#include "runners/Runner.h"

#include <algorithm>

#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "runners/Enemy.h"
#include "runners/GiantPlayerScript.h"
#include "runners/PlayerScript.h"

namespace fr {

namespace {

constexpr float kWallAheadRayLength = 2.0f;
constexpr float kLeanThreshold = 0.2f;
const Vec3 kUp(0, 1, 0);

/// The crowd runner's rules; the giant carries a copy of the crowd runner and keeps them.
template <class R>
struct SteeredRules {
  static constexpr bool kHasBackwardMove = true;       // idle runners slide back toward the crowd
  static constexpr bool kResetWhenHighRayHits = true;  // a climb loses booster speed at once
  static constexpr bool kResetAtClimbStart = false;
  static constexpr bool kHasSpeedEffects = true;
  static constexpr float kWallLean = 0.2f;  // wall jumps lean toward the wall
  static constexpr float kJumpWait = 0.1f;
  static constexpr float kClimbStrafeSpeed = 2;
  static const Ref<GameObject>& LowOrigin(const R& r) { return r.raycastPositionBottom; }
  static float GroundRayLength(const R&) { return 0.35f; }
  /// The climb goes on while this holds: the high ray still sees the wall.
  static bool ClimbHolds(const R& r) { return r.onFrontWallSecondary; }
  static void OnGroundSensed(R&, bool) {}
  static void OnJumpStart(R&) {}
  static void OnSlideStart(R&) {}
  /// A follower closes up on its slot again after an obstacle jump.
  static void AfterObstacleJump(R& r) {
    if (!r.IsMainPlayer && !r.ResetPlayerPos) {
      r.TargetMoveCountTime = 0;
      r.ResetPlayerPos = true;
    }
  }
};

template <class R>
struct Rules;

template <>
struct Rules<PlayerScript> : SteeredRules<PlayerScript> {
  // A slide that ends in the air makes the runner jump (the frame step); a jump ends the slide.
  static void OnJumpStart(PlayerScript& r) { r.PlayerSlided = false; }
  static void OnSlideStart(PlayerScript& r) { r.PlayerSlided = true; }
};

template <>
struct Rules<GiantPlayerScript> : SteeredRules<GiantPlayerScript> {};

/// The rival: it steers itself in the air, so the ground ray and every jump switch its
/// navigation; it climbs on until its feet clear the top.
template <>
struct Rules<Enemy> {
  static constexpr bool kHasBackwardMove = false;
  static constexpr bool kResetWhenHighRayHits = false;
  static constexpr bool kResetAtClimbStart = true;
  static constexpr bool kHasSpeedEffects = false;
  static constexpr float kWallLean = -0.2f;  // wall jumps lean away from the wall
  static constexpr float kJumpWait = 0.2f;
  static constexpr float kClimbStrafeSpeed = 4;
  static const Ref<GameObject>& LowOrigin(const Enemy& r) { return r.forwarRaycastPosition; }
  static float GroundRayLength(const Enemy& r) { return r.raycastMaxDistance; }
  static bool ClimbHolds(const Enemy& r) { return r.onFrontWall; }
  static void OnGroundSensed(Enemy& r, bool hit) {
    if (hit) {
      r.canNavigate = false;
    } else {
      GameManager* gm = GameManager::Instance.Get();
      if (!gm || !gm->gameEnded) r.canNavigate = true;
    }
  }
  static void OnJumpStart(Enemy& r) { r.canNavigate = true; }
  static void OnSlideStart(Enemy&) {}
  static void AfterObstacleJump(Enemy&) {}
};

Vec3 PointOf(const Ref<GameObject>& marker, const Transform& fallback) {
  return marker ? marker->transform().position() : fallback.position();
}

template <class R>
void SetAnimBool(R& r, int id, bool value) {
  if (Animator* a = r.anim()) a->SetBool(id, value);
}

}  // namespace

namespace RunnerMotor {

template <class R>
void HashAnimatorParameters(R& r) {
  r.animatorGrounded = Animator::StringToHash("Grounded");
  r.animatorLeftWall = Animator::StringToHash("LeftWall");
  r.animatorRightWall = Animator::StringToHash("RightWall");
  r.animatorFrontWall = Animator::StringToHash("FrontWall");
  r.animatorJump = Animator::StringToHash("Jump");
  r.animatorSlide = Animator::StringToHash("Slide");
}

template <class R>
void CheckPlayerState(R& r) {
  using Ru = Rules<R>;
  Transform& t = r.transform();
  if constexpr (Ru::kHasBackwardMove) {
    if (r.MoveTowardsPlayer) {
      t.Translate(Vec3(0, 0, -1) * Time::deltaTime * r.forwardMoveSpeed, true);
      return;
    }
  }
  const Vec3 low = PointOf(Ru::LowOrigin(r), t);
  const Vec3 top = PointOf(r.raycastPositionTop, t);
  const Vec3 fwd = t.forward();
  const int mask = r.environment.value;
  RaycastHit hit;

  r.onFrontWall = Physics::Raycast(low, fwd, r.raycastMaxDistance, hit, mask);
  if (r.onFrontWall) r.forceDirection = kUp;

  if (Physics::Raycast(top, fwd, r.raycastMaxDistance, hit, mask)) {
    r.onFrontWallSecondary = true;
    r.forceDirection = kUp;
    SetAnimBool(r, r.animatorFrontWall, true);
    r.StartCoroutine(r.ClimbUp());
    if constexpr (Ru::kResetWhenHighRayHits) r.ResetMovementValues();
  } else {
    r.onFrontWallSecondary = false;
    SetAnimBool(r, r.animatorFrontWall, false);
  }

  GameManager* gm = GameManager::Instance.Get();
  if (Physics::Raycast(low, -t.up(), Ru::GroundRayLength(r), hit, mask)) {
    r.grounded = true;
    Ru::OnGroundSensed(r, true);
    r.forceDirection = kUp;
    SetAnimBool(r, r.animatorGrounded, true);
    if (gm && gm->gameStarted) r.StartCoroutine(r.LandPuff());
  } else {
    r.grounded = false;
    Ru::OnGroundSensed(r, false);
    SetAnimBool(r, r.animatorGrounded, false);
  }

  // side = −1 left, +1 right.
  auto sideRay = [&](float side, bool& flag, int animId) {
    if (Physics::Raycast(t.position(), t.right() * side, r.raycastMaxDistance, hit, mask)) {
      flag = true;
      if (!r.grounded)
        if (Rigidbody* rb = r.body()) {
          Vec3 v = rb->velocity();
          v.y = std::clamp(v.y, -3.0f, 30.0f);  // the wall run: a slow slide down the wall
          rb->SetVelocity(v);
        }
      SetAnimBool(r, animId, true);
      r.forceDirection = Vec3(Ru::kWallLean * side, 1, 0);
    } else {
      flag = false;
      SetAnimBool(r, animId, false);
    }
  };
  sideRay(-1, r.onLeftWall, r.animatorLeftWall);
  sideRay(1, r.onRightWall, r.animatorRightWall);
}

template <class R>
void MoveUp(R& r) {
  if (Rigidbody* rb = r.body()) rb->SetVelocity(Vec3(0));
  r.transform().Translate(r.transform().up() * r.upMoveSpeed * Time::deltaTime, true);
}

template <class R>
void ResetMovementValues(R& r) {
  r.strafeSpeed = r.defaultStrafeSpeed;
  r.forwardMoveSpeed = r.defaultForwardMoveSpeed;
  r.jumpStrength = r.defaultJumpStrength;
  if (Animator* a = r.anim()) a->speed = 1.2f;
  if constexpr (Rules<R>::kHasSpeedEffects) {
    if (ParticleSystem* fx = r.speedEffect.Get()) {
      fx->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
      fx->maxParticles = 0;
    }
    if (TrailRenderer* trail = r.trailEffect.Get()) trail->gameObject().SetActive(false);
  }
}

template <class R>
void JumpWhenWallAhead(R& r) {
  const Vec3 low = PointOf(Rules<R>::LowOrigin(r), r.transform());
  RaycastHit hit;
  if (Physics::Raycast(low, r.transform().forward(), kWallAheadRayLength, hit, r.environment.value) && r.grounded)
    r.StartCoroutine(r.Jump());
}

template <class R>
bool FormationMove(R& r, float rate, float dt) {
  GameManager* gm = GameManager::Instance.Get();
  PlayerScript* lead = gm ? gm->Lead() : nullptr;
  if (!lead) return false;
  r.TargetMoveCountTime += dt;
  const Vec3 leadLocal = lead->transform().localPosition;
  Transform& t = r.transform();
  r.TargetPos = Vec3(leadLocal.x + r.xDiff, t.localPosition.y, leadLocal.z - r.zDiff * float(r.PlayerRow));
  t.localPosition = MoveTowards(t.localPosition, r.TargetPos, rate * dt);
  return ApproxEqual(t.localPosition, r.TargetPos) || r.TargetMoveCountTime >= r.TargetMoveTime;
}

template <class R>
void RunAndSteer(R& r, float h, float dt, bool canLeft, bool canRight) {
  Transform& t = r.transform();
  r.CheckPlayerState();
  if (!r.canMove) h = 0;
  if (r.canMoveForward && r.canMove) t.Translate(Vec3(0, 0, 1) * dt * r.forwardMoveSpeed, true);
  if (r.onFrontWall || r.onFrontWallSecondary) r.MoveUp();
  if (r.grounded || r.onRightWall || r.onLeftWall || r.onFrontWall) {
    r.onAirTime = 0;
  } else {
    // In the open air the runner keeps no sideways drift; only the strafe moves it sideways.
    r.onAirTime += dt;
    if (Rigidbody* rb = r.body()) {
      Vec3 v = rb->velocity();
      v.x = 0;
      rb->SetVelocity(v);
    }
  }
  const float s = ((h > 0 && canRight) || (h < 0 && canLeft)) ? h : 0.0f;
  t.Translate(Vec3(1, 0, 0) * dt * r.strafeSpeed * s, true);

  GameObject* bodyObj = r.playerBody.Get();
  if (!bodyObj) return;
  const Quat upright(1, 0, 0, 0);
  const Quat* target = nullptr;
  auto pick = [&](const Quat& againstFront, const Quat& open) {
    if (r.onLeftWall || r.onRightWall)
      target = r.onFrontWall ? &againstFront : nullptr;  // beside a wall the lean stays as it is
    else
      target = r.onFrontWall ? &againstFront : &open;
  };
  if (h < -kLeanThreshold && canLeft)
    pick(r.frontRotationTargetLeft, r.leftRotationTarget);
  else if (h > kLeanThreshold && canRight)
    pick(r.frontRotationTargetRight, r.rightRotationTarget);
  else
    target = &upright;
  if (target) {
    Transform& bt = bodyObj->transform();
    bt.SetRotation(Slerp(bt.rotation(), *target, r.rotationSmoothing));
  }
}

// --- moves -------------------------------------------------------------------------------------

template <class R>
Routine Jump(R& r) {
  using Ru = Rules<R>;
  if (!r.canJump) co_return;
  Ref<R> self(&r);
  Ru::OnJumpStart(r);
  Rigidbody* rb = r.body();
  if (rb) rb->SetVelocity(Vec3(0));
  if (ParticleSystem* fx = r.jumpPuff.Get()) {
    fx->Clear();
    fx->Play();
  }
  r.canJump = false;
  if (rb) rb->AddForce(r.forceDirection * r.jumpStrength, ForceMode::Impulse);
  r.grounded = false;
  SetAnimBool(r, r.animatorGrounded, false);
  if (Animator* a = r.anim()) a->SetTrigger(r.animatorJump);
  co_await Seconds(Ru::kJumpWait);
  if (!self) co_return;
  // A booster's raised jump acts on this one jump only.
  if (r.jumpStrength > r.defaultJumpStrength) r.jumpStrength = r.defaultJumpStrength;
  r.canJump = true;
}

template <class R>
Routine JumpOverObstacles(R& r) {
  if (!r.canJump) co_return;
  Ref<R> self(&r);
  Rigidbody* rb = r.body();
  if (rb) rb->SetVelocity(Vec3(0));
  r.canJump = false;
  if (rb) rb->AddForce(r.forceDirection * r.obstaclesJumpStrength, ForceMode::Impulse);
  r.grounded = false;
  SetAnimBool(r, r.animatorGrounded, false);
  if (Animator* a = r.anim()) a->SetTrigger("JumpOverObstacles");
  co_await Seconds(0.3f);
  if (!self) co_return;
  r.canJump = true;
  Rules<R>::AfterObstacleJump(r);
}

template <class R>
Routine PerformSlide(R& r) {
  if (!r.canSlide) co_return;
  Ref<R> self(&r);
  r.canSlide = false;
  Rules<R>::OnSlideStart(r);
  if (Animator* a = r.anim()) a->SetTrigger(r.animatorSlide);
  co_await Seconds(0.5f);
  if (!self) co_return;
  r.canSlide = true;
}

template <class R>
Routine Vault(R& r) {
  if (!r.canVault) co_return;
  Ref<R> self(&r);
  r.canVault = false;
  r.canJump = false;
  if (Animator* a = r.anim()) a->SetTrigger("Vault");
  if (Rigidbody* rb = r.body()) rb->AddForce(r.forceDirection * 3.0f, ForceMode::Impulse);
  co_await Seconds(0.3f);
  if (!self) co_return;
  r.canVault = true;
  r.canJump = true;
}

template <class R>
Routine ClimbUp(R& r) {
  using Ru = Rules<R>;
  if (!r.canClimb) co_return;
  Ref<R> self(&r);
  if constexpr (Ru::kResetAtClimbStart) r.ResetMovementValues();
  Rigidbody* rb = r.body();
  if (rb) rb->SetVelocity(Vec3(0));
  r.canMoveForward = false;
  r.strafeSpeed = Ru::kClimbStrafeSpeed;
  r.canClimb = false;
  if (rb) rb->useGravity = false;
  r.onFrontWall = true;
  SetAnimBool(r, r.animatorFrontWall, true);
  co_await Until([self] {
    R* p = self.Get();
    return !p || !Ru::ClimbHolds(*p);
  });
  if (!self) co_return;
  // Over the top: up onto it and an obstacle jump forward.
  r.StartCoroutine(r.JumpOverObstacles());
  r.transform().SetPosition(r.transform().position() + Vec3(0, 0.5f, 0));
  SetAnimBool(r, r.animatorFrontWall, false);
  if (Rigidbody* b = r.body()) b->useGravity = true;
  r.canMoveForward = true;
  r.canClimb = true;
  r.strafeSpeed = r.defaultStrafeSpeed;
}

template <class R>
Routine LandPuff(R& r) {
  if (!r.canPuff) co_return;
  Ref<R> self(&r);
  r.canPuff = false;
  if (ParticleSystem* fx = r.landPuff.Get()) {
    fx->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    fx->Play();
  }
  co_await Until([self] {
    R* p = self.Get();
    return !p || !p->grounded;
  });
  if (!self) co_return;
  r.canPuff = true;
}

// The three runner controllers.
template void HashAnimatorParameters<PlayerScript>(PlayerScript&);
template void CheckPlayerState<PlayerScript>(PlayerScript&);
template void MoveUp<PlayerScript>(PlayerScript&);
template void ResetMovementValues<PlayerScript>(PlayerScript&);
template void JumpWhenWallAhead<PlayerScript>(PlayerScript&);
template Routine Jump<PlayerScript>(PlayerScript&);
template Routine JumpOverObstacles<PlayerScript>(PlayerScript&);
template Routine PerformSlide<PlayerScript>(PlayerScript&);
template Routine Vault<PlayerScript>(PlayerScript&);
template Routine ClimbUp<PlayerScript>(PlayerScript&);
template Routine LandPuff<PlayerScript>(PlayerScript&);
template void HashAnimatorParameters<Enemy>(Enemy&);
template void CheckPlayerState<Enemy>(Enemy&);
template void MoveUp<Enemy>(Enemy&);
template void ResetMovementValues<Enemy>(Enemy&);
template void JumpWhenWallAhead<Enemy>(Enemy&);
template Routine Jump<Enemy>(Enemy&);
template Routine JumpOverObstacles<Enemy>(Enemy&);
template Routine PerformSlide<Enemy>(Enemy&);
template Routine Vault<Enemy>(Enemy&);
template Routine ClimbUp<Enemy>(Enemy&);
template Routine LandPuff<Enemy>(Enemy&);
template void HashAnimatorParameters<GiantPlayerScript>(GiantPlayerScript&);
template void CheckPlayerState<GiantPlayerScript>(GiantPlayerScript&);
template void MoveUp<GiantPlayerScript>(GiantPlayerScript&);
template void ResetMovementValues<GiantPlayerScript>(GiantPlayerScript&);
template void JumpWhenWallAhead<GiantPlayerScript>(GiantPlayerScript&);
template Routine Jump<GiantPlayerScript>(GiantPlayerScript&);
template Routine JumpOverObstacles<GiantPlayerScript>(GiantPlayerScript&);
template Routine PerformSlide<GiantPlayerScript>(GiantPlayerScript&);
template Routine Vault<GiantPlayerScript>(GiantPlayerScript&);
template Routine ClimbUp<GiantPlayerScript>(GiantPlayerScript&);
template Routine LandPuff<GiantPlayerScript>(GiantPlayerScript&);

// Formation and steering are for the runners that hold a slot or read the joystick.
template bool FormationMove<PlayerScript>(PlayerScript&, float, float);
template bool FormationMove<GiantPlayerScript>(GiantPlayerScript&, float, float);
template void RunAndSteer<PlayerScript>(PlayerScript&, float, float, bool, bool);
template void RunAndSteer<GiantPlayerScript>(GiantPlayerScript&, float, float, bool, bool);

}  // namespace RunnerMotor

}  // namespace fr
