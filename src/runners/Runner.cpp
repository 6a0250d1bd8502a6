/*
 * Senses the surfaces around a runner and turns the result into movement, leaning and parkour
 * moves. In a physics step RunAndSteer first calls CheckPlayerState, which refreshes the contact
 * flags and `forceDirection`; the rest of the step, the jumps and the waits in ClimbUp and
 * LandPuff read them. The moves are coroutines behind gate flags, so they can be requested again
 * on every step while one is still running. Each holds a Ref to the runner across its wait and
 * tests it before touching a member again.
 */
#include "runners/Runner.h"

#include <algorithm>
#include <array>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "progress/GameHooks.h"
#include "runners/PlayerScript.h"

namespace fr {

namespace {

constexpr float kWallAheadRayLength = 2.0f;
constexpr float kGroundRayLength = 0.35f;
// Steering within ±0.2 still strafes but brings the model upright: `h` = 0.15 moves the runner
// without leaning it.
constexpr float kLeanThreshold = 0.2f;
const Vec3 kUp(0, 1, 0);

Vec3 PointOf(const Ref<GameObject>& marker, const Transform& fallback) {
  return marker ? marker->transform().position() : fallback.position();
}

void SetAnimBool(const Runner& r, int id, bool value) {
  if (Animator* a = r.anim()) a->SetBool(id, value);
}

}  // namespace

Animator* Runner::anim() const { return playerAnimator.Get(); }

// The cached reference is tried first; without it each call searches afresh. The result can be
// null, so every caller here tests it.
Rigidbody* Runner::body() const {
  if (Rigidbody* rb = playerRigidbody.Get()) return rb;
  return Rules().bodyOnParentToo ? gameObject().GetComponentInParent<Rigidbody>() : GetComponent<Rigidbody>();
}

// The ids stay 0 until this runs, so it has to come before the first sensing or jump.
// JumpOverObstacles and Vault pass their trigger names as strings and do not depend on it.
void Runner::HashAnimatorParameters() {
  animatorGrounded = Animator::StringToHash("Grounded");
  animatorLeftWall = Animator::StringToHash("LeftWall");
  animatorRightWall = Animator::StringToHash("RightWall");
  animatorFrontWall = Animator::StringToHash("FrontWall");
  animatorJump = Animator::StringToHash("Jump");
  animatorSlide = Animator::StringToHash("Slide");
}

void Runner::FindPartsAndLeanTargets() {
  playerRigidbody = GetComponent<Rigidbody>();
  playerCollider = GetComponent<CapsuleCollider>();
  leftRotationTarget = EulerToQuat({0, -45, 0});
  rightRotationTarget = EulerToQuat({0, 45, 0});
  frontRotationTargetLeft = EulerToQuat({0, 0, 20});
  frontRotationTargetRight = EulerToQuat({0, 0, -20});
}

// Clearing the clock gives FormationMove its full `TargetMoveTime` for the walk back. If
// `ResetPlayerPos` is already set, the clock is left alone, so repeated obstacle jumps cannot keep
// postponing the timeout.
void Runner::AfterObstacleJump() {
  if (!IsMainPlayer && !ResetPlayerPos) {
    TargetMoveCountTime = 0;
    ResetPlayerPos = true;
  }
}

void Runner::CheckPlayerState() {
  const RunnerRules& rules = Rules();
  Transform& t = transform();
  // Returning here skips the rays, so the contact flags keep the values of the last full pass
  // during the slide.
  if (MoveTowardsPlayer) {
    t.Translate(Vec3(0, 0, -1) * Time::deltaTime * forwardMoveSpeed, true);
    return;
  }
  const Vec3 low = PointOf(LowRayOrigin(), t);
  const Vec3 top = PointOf(raycastPositionTop, t);
  const Vec3 fwd = t.forward();
  const int mask = environment.value;
  const float groundRay = rules.groundRayUsesReach ? raycastMaxDistance : kGroundRayLength;
  // The five rays, cast together from where the runner stands now: nothing below moves a
  // collider before the last of them, so each has the answer it would have alone, and they
  // share one walk of the physics world's tree.
  std::array<RaycastRequest, 5> rays = {
      RaycastRequest::Along(low, fwd, raycastMaxDistance, mask),                         // low front
      RaycastRequest::Along(top, fwd, raycastMaxDistance, mask),                         // high front
      RaycastRequest::Along(low, -t.up(), groundRay, mask),                              // ground
      RaycastRequest::Along(t.position(), t.right() * -1.0f, raycastMaxDistance, mask),  // left
      RaycastRequest::Along(t.position(), t.right() * 1.0f, raycastMaxDistance, mask),   // right
  };
  Physics::Raycasts(rays);

  onFrontWall = rays[0].hit;
  // The last hit to write `forceDirection` wins: front and ground give straight up, then the left
  // wall, then the right. With `wallLean` 0.2 a left wall gives (-0.2, 1, 0), and walls on both
  // sides give (0.2, 1, 0). With no hit at all the previous direction stays.
  if (onFrontWall) forceDirection = kUp;

  if (rays[1].hit) {
    onFrontWallSecondary = true;
    forceDirection = kUp;
    SetAnimBool(*this, animatorFrontWall, true);
    // Requested on every step the high ray hits; `canClimb` turns away the repeats while a climb
    // is running.
    StartCoroutine(ClimbUp());
    if (rules.resetWhenHighRayHits) ResetMovementValues();
  } else {
    onFrontWallSecondary = false;
    SetAnimBool(*this, animatorFrontWall, false);
  }

  const LevelView* lv = GameHooks::Level.Live();
  if (rays[2].hit) {
    grounded = true;
    OnGroundSensed(true);
    forceDirection = kUp;
    SetAnimBool(*this, animatorGrounded, true);
    if (lv && lv->Started()) StartCoroutine(LandPuff());
  } else {
    grounded = false;
    OnGroundSensed(false);
    SetAnimBool(*this, animatorGrounded, false);
  }

  // side = −1 left, +1 right.
  auto sideRay = [&](float side, bool wall, bool& flag, int animId) {
    if (wall) {
      flag = true;
      if (!grounded)
        if (Rigidbody* rb = body()) {
          // Relies on the ground ray having been handled above, so `grounded` is current. A fall
          // of -12 becomes -3; x and z are kept.
          Vec3 v = rb->velocity();
          v.y = std::clamp(v.y, -3.0f, 30.0f);  // the wall run: a slow slide down the wall
          rb->SetVelocity(v);
        }
      SetAnimBool(*this, animId, true);
      forceDirection = Vec3(rules.wallLean * side, 1, 0);
    } else {
      flag = false;
      SetAnimBool(*this, animId, false);
    }
  };
  sideRay(-1, rays[3].hit, onLeftWall, animatorLeftWall);
  sideRay(1, rays[4].hit, onRightWall, animatorRightWall);
}

void Runner::MoveUp() {
  if (Rigidbody* rb = body()) rb->SetVelocity(Vec3(0));
  transform().Translate(transform().up() * upMoveSpeed * Time::deltaTime, true);
}

void Runner::ResetMovementValues() {
  strafeSpeed = defaultStrafeSpeed;
  forwardMoveSpeed = defaultForwardMoveSpeed;
  jumpStrength = defaultJumpStrength;
  if (Animator* a = anim()) a->speed = 1.2f;
  if (ParticleSystem* fx = speedEffect.Get()) {
    fx->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    fx->maxParticles = 0;
  }
  if (TrailRenderer* trail = trailEffect.Get()) trail->gameObject().SetActive(false);
}

void Runner::JumpWhenWallAhead() {
  const Vec3 low = PointOf(LowRayOrigin(), transform());
  RaycastHit hit;
  if (Physics::Raycast(low, transform().forward(), kWallAheadRayLength, hit, environment.value) && grounded)
    StartCoroutine(Jump());
}

bool Runner::FormationMove(float rate, float dt) {
  const LevelView* lv = GameHooks::Level.Live();
  PlayerScript* lead = lv ? lv->Lead() : nullptr;
  if (!lead) return false;
  TargetMoveCountTime += dt;
  const Vec3 leadLocal = lead->transform().localPosition;
  Transform& t = transform();
  // Keeps the runner's own height, so jumps and falls are not flattened. With the lead at x 1, z
  // 20, `xDiff` 0.5, `zDiff` 1.5 and row 2, the slot is x 1.5, z 17. It is worked out anew on each
  // call because the lead keeps moving.
  TargetPos = Vec3(leadLocal.x + xDiff, t.localPosition.y, leadLocal.z - zDiff * float(PlayerRow));
  t.localPosition = MoveTowards(t.localPosition, TargetPos, rate * dt);
  return ApproxEqual(t.localPosition, TargetPos) || TargetMoveCountTime >= TargetMoveTime;
}

void Runner::RunAndSteer(float h, float dt, bool canLeft, bool canRight) {
  Transform& t = transform();
  CheckPlayerState();
  if (!canMove) h = 0;
  if (canMoveForward && canMove) t.Translate(Vec3(0, 0, 1) * dt * forwardMoveSpeed, true);
  if (onFrontWall || onFrontWallSecondary) MoveUp();
  if (grounded || onRightWall || onLeftWall || onFrontWall) {
    onAirTime = 0;
  } else {
    // In the open air the runner keeps no sideways drift; only the strafe moves it sideways.
    onAirTime += dt;
    if (Rigidbody* rb = body()) {
      Vec3 v = rb->velocity();
      v.x = 0;
      rb->SetVelocity(v);
    }
  }
  const float s = ((h > 0 && canRight) || (h < 0 && canLeft)) ? h : 0.0f;
  t.Translate(Vec3(1, 0, 0) * dt * strafeSpeed * s, true);

  GameObject* bodyObj = playerBody.Get();
  if (!bodyObj) return;
  const Quat upright(1, 0, 0, 0);
  const Quat* target = nullptr;
  // Chooses the lean for a steered side. With `h` = -0.5 and the left side free, open running
  // turns the model 45 degrees left, a front wall rolls it 20 degrees, and a side wall alone
  // leaves `target` null, which keeps the present rotation.
  auto pick = [&](const Quat& againstFront, const Quat& open) {
    if (onLeftWall || onRightWall)
      target = onFrontWall ? &againstFront : nullptr;  // beside a wall the lean stays as it is
    else
      target = onFrontWall ? &againstFront : &open;
  };
  if (h < -kLeanThreshold && canLeft)
    pick(frontRotationTargetLeft, leftRotationTarget);
  else if (h > kLeanThreshold && canRight)
    pick(frontRotationTargetRight, rightRotationTarget);
  else
    target = &upright;
  if (target) {
    Transform& bt = bodyObj->transform();
    // Each step covers a fraction of what remains, so the turn slows as it nears the target: at
    // 0.2, a 45 degree lean starts with 9 degrees, then 7.2.
    bt.SetRotation(Slerp(bt.rotation(), *target, rotationSmoothing));
  }
}

// --- moves -------------------------------------------------------------------------------------

Routine Runner::Jump() {
  if (!canJump) co_return;
  Ref<Runner> self(this);
  OnJumpStart();
  Rigidbody* rb = body();
  // Clearing the velocity first makes the launch the same whether the runner was falling, rising
  // or sliding down a wall.
  if (rb) rb->SetVelocity(Vec3(0));
  if (ParticleSystem* fx = jumpPuff.Get()) {
    fx->Clear();
    fx->Play();
  }
  canJump = false;
  // On flat ground with strength 7 the impulse is (0, 7, 0); at a left wall with `wallLean` 0.2 it
  // is (-1.4, 7, 0).
  if (rb) rb->AddForce(forceDirection * jumpStrength, ForceMode::Impulse);
  grounded = false;
  SetAnimBool(*this, animatorGrounded, false);
  if (Animator* a = anim()) a->SetTrigger(animatorJump);
  co_await Seconds(Rules().jumpWait);
  if (!self) co_return;
  // A booster's raised jump acts on this one jump only.
  if (jumpStrength > defaultJumpStrength) jumpStrength = defaultJumpStrength;
  canJump = true;
}

Routine Runner::JumpOverObstacles() {
  // Shares `canJump` with Jump, so neither can start while the other holds the gate.
  if (!canJump) co_return;
  Ref<Runner> self(this);
  Rigidbody* rb = body();
  if (rb) rb->SetVelocity(Vec3(0));
  canJump = false;
  if (rb) rb->AddForce(forceDirection * obstaclesJumpStrength, ForceMode::Impulse);
  grounded = false;
  SetAnimBool(*this, animatorGrounded, false);
  if (Animator* a = anim()) a->SetTrigger("JumpOverObstacles");
  co_await Seconds(0.3f);
  if (!self) co_return;
  canJump = true;
  AfterObstacleJump();
}

Routine Runner::PerformSlide() {
  if (!canSlide) co_return;
  Ref<Runner> self(this);
  canSlide = false;
  OnSlideStart();
  if (Animator* a = anim()) a->SetTrigger(animatorSlide);
  co_await Seconds(0.5f);
  if (!self) co_return;
  canSlide = true;
}

Routine Runner::Vault() {
  if (!canVault) co_return;
  Ref<Runner> self(this);
  canVault = false;
  canJump = false;
  if (Animator* a = anim()) a->SetTrigger("Vault");
  // The velocity is not cleared here, unlike in the jumps, so this impulse adds to the motion the
  // runner already has.
  if (Rigidbody* rb = body()) rb->AddForce(forceDirection * 3.0f, ForceMode::Impulse);
  co_await Seconds(0.3f);
  if (!self) co_return;
  canVault = true;
  canJump = true;
}

Routine Runner::ClimbUp() {
  if (!canClimb) co_return;
  Ref<Runner> self(this);
  if (Rules().resetAtClimbStart) ResetMovementValues();
  Rigidbody* rb = body();
  if (rb) rb->SetVelocity(Vec3(0));
  canMoveForward = false;
  strafeSpeed = Rules().climbStrafeSpeed;
  canClimb = false;
  if (rb) rb->useGravity = false;
  // The climb is started by the high ray, and the low ray may have missed. Setting the flag keeps
  // a climb that waits on the low ray from ending before it has begun.
  onFrontWall = true;
  SetAnimBool(*this, animatorFrontWall, true);
  // This routine only waits; the lifting is done by MoveUp from RunAndSteer. The wait ends when
  // CheckPlayerState clears the flag, or at once if the runner is gone, so the routine can finish.
  co_await Until([self] {
    Runner* p = self.Get();
    if (!p) return true;
    return !(p->Rules().climbUntilLowRayClears ? p->onFrontWall : p->onFrontWallSecondary);
  });
  if (!self) co_return;
  // Over the top: up onto it and an obstacle jump forward.
  StartCoroutine(JumpOverObstacles());
  transform().SetPosition(transform().position() + Vec3(0, 0.5f, 0));
  SetAnimBool(*this, animatorFrontWall, false);
  // The body is looked up again because the pointer taken before the wait may no longer be valid.
  if (Rigidbody* b = body()) b->useGravity = true;
  canMoveForward = true;
  canClimb = true;
  strafeSpeed = defaultStrafeSpeed;
}

Routine Runner::LandPuff() {
  if (!canPuff) co_return;
  Ref<Runner> self(this);
  canPuff = false;
  if (ParticleSystem* fx = landPuff.Get()) {
    fx->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    fx->Play();
  }
  // CheckPlayerState requests the puff on every grounded step of a started level. Holding the gate
  // until the runner leaves the ground makes that one puff per landing.
  co_await Until([self] {
    Runner* p = self.Get();
    return !p || !p->grounded;
  });
  if (!self) co_return;
  canPuff = true;
}

}  // namespace fr
