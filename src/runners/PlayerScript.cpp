#include "runners/PlayerScript.h"

#include <cmath>

#include "level/GameManager.h"
#include "level/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "progress/StaticVariables.h"
#include "runners/GiantPlayerScript.h"

namespace fr {

namespace {
constexpr float kGroundRayLength = 0.35f;
constexpr float kJumpAheadRayLength = 2.0f;
constexpr float kJoinRate = 5.0f;
constexpr float kReformRate = 10.0f;
constexpr float kAttackWalkRate = 5.0f;
constexpr float kLeanThreshold = 0.2f;

Vec3 PointOf(const Ref<GameObject>& marker, const Transform& fallback) {
  return marker ? marker->transform().position() : fallback.position();
}
}  // namespace

Animator* PlayerScript::anim() const { return playerAnimator.Get(); }

Rigidbody* PlayerScript::body() const {
  if (Rigidbody* rb = playerRigidbody.Get()) return rb;
  return gameObject().GetComponentInParent<Rigidbody>();
}

void PlayerScript::SetAnimBool(int id, bool value) {
  if (Animator* a = anim()) a->SetBool(id, value);
}

void PlayerScript::Awake() {
  animatorGrounded = Animator::StringToHash("Grounded");
  animatorLeftWall = Animator::StringToHash("LeftWall");
  animatorRightWall = Animator::StringToHash("RightWall");
  animatorFrontWall = Animator::StringToHash("FrontWall");
  animatorJump = Animator::StringToHash("Jump");
  animatorSlide = Animator::StringToHash("Slide");
  MoveToTargetPos = MoveTowardsPlayer = triggeredwithsidefall = ResetPlayerPos = MoveToGiantPlayerTargetPos = false;
  // The runner's own mesh is an editor placeholder; the spawned model is what shows.
  if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
}

void PlayerScript::Start() {
  strafeSpeed = 3;
  joystick = UIManager::Instance ? UIManager::Instance->joystick : Ref<FloatingJoystick>();
  GameManager* gm = GameManager::Instance.Get();
  if (PlayerDied) {
    PlayerIndex = PlayerRow = -1;
    if (gm) gm->AddPlayerAnimations(this, IsGiantPlayer);
  } else if (gm) {
    gm->AddPlayer(this);
  }
  if (IsEnemyPlayer)
    if (Animator* a = anim()) a->SetBool("EnemyIdle", true);
  playerRigidbody = GetComponent<Rigidbody>();
  playerCollider = GetComponent<CapsuleCollider>();
  leftRotationTarget = EulerToQuat({0, -45, 0});
  rightRotationTarget = EulerToQuat({0, 45, 0});
  frontRotationTargetLeft = EulerToQuat({0, 0, 20});
  frontRotationTargetRight = EulerToQuat({0, 0, -20});

  const int level = StaticVariables::_iSelectedLevel;
  const bool fast = level == 8 || level == 12 || level == 13 || level >= 16;
  forwardMoveSpeed = defaultForwardMoveSpeed = fast ? 6.0f : 4.0f;
  jumpStrength = defaultJumpStrength = fast ? 6.0f : 7.0f;
  strafeSpeed = defaultStrafeSpeed = fast ? 4.0f : 3.0f;
  defaultObstaclesJumpStrength = obstaclesJumpStrength;
  defaultUpMoveSpeed = upMoveSpeed;

  if (JoinWhenStart && gm) gm->AddPlayerCollectCount();
}

void PlayerScript::Update() {
  if (PlayerDied) return;
  const Vec3 bottom = PointOf(raycastPositionBottom, transform());
  RaycastHit hit;
  if (Physics::Raycast(bottom, transform().forward(), kJumpAheadRayLength, hit, environment.value) && grounded)
    StartCoroutine(Jump());
  if (PlayerSlided && !grounded) {
    PlayerSlided = false;
    StartCoroutine(Jump());
  }
}

bool PlayerScript::FormationMove(float rate, float dt) {
  GameManager* gm = GameManager::Instance.Get();
  PlayerScript* lead = gm ? gm->Lead() : nullptr;
  TargetMoveCountTime += dt;
  const Vec3 leadLocal = lead->transform().localPosition;
  Transform& t = transform();
  TargetPos = Vec3(leadLocal.x + xDiff, t.localPosition.y, leadLocal.z - zDiff * float(PlayerRow));
  t.localPosition = MoveTowards(t.localPosition, TargetPos, rate * dt);
  return ApproxEqual(t.localPosition, TargetPos) || TargetMoveCountTime >= TargetMoveTime;
}

void PlayerScript::FixedUpdate() {
  const float dt = Time::deltaTime;
  GameManager* gm = GameManager::Instance.Get();
  Transform& t = transform();

  if (MoveTowardsPlayer) {
    t.Translate(Vec3(0, 0, -1) * dt * forwardMoveSpeed, true);
    return;
  }
  if (MoveToTargetPos && gm && gm->Lead()) {
    if (FormationMove(kJoinRate, dt)) {
      MoveToTargetPos = false;
      if (PlayerRow > gm->MaxPlayerRowsAvailableToShow) {
        // Rows past the shown ones still count as collected but cost nothing from here on.
        PlayerDied = true;
        StopAllCoroutines();
        gameObject().SetActive(false);
        return;
      }
    }
  }
  if (MoveToGiantPlayerTargetPos && gm && gm->GiantEndPlayerRef) {
    GiantPlayerScript* giant = gm->GiantEndPlayerRef.Get();
    TargetMoveCountTime += dt;
    const auto& points = giant->AttackPoints;
    if (PlayerAttackPointIndex >= 0 && PlayerAttackPointIndex < int(points.size()) && points[size_t(PlayerAttackPointIndex)]) {
      TargetPos = points[size_t(PlayerAttackPointIndex)]->transform().position();
      t.localPosition = MoveTowards(t.localPosition, TargetPos, kAttackWalkRate * dt);
      t.LookAt(giant->transform().position());
      if (ApproxEqual(t.localPosition, TargetPos)) {
        if (Animator* a = anim()) a->SetBool("Attack", true);
        MoveToGiantPlayerTargetPos = false;
        CheckAllPlayersReadyToAttack();
      }
    }
  }
  if (ResetPlayerPos && gm && gm->Lead()) {
    if (FormationMove(kReformRate, dt)) ResetPlayerPos = false;
  }
  if (PlayerDied || !canMove) return;

  float h = joystick ? joystick->Horizontal() : 0.0f;
  if (h == 0.0f) h = Input::GetAxis("Horizontal");  // the keyboard steers too on desktop
  CheckPlayerState();
  if (!canMove) h = 0;
  if (canMoveForward && canMove) t.Translate(Vec3(0, 0, 1) * dt * forwardMoveSpeed, true);
  if (onFrontWall || onFrontWallSecondary) MoveUp();
  if (grounded || onRightWall || onLeftWall || onFrontWall) {
    onAirTime = 0;
  } else {
    onAirTime += dt;
    if (Rigidbody* rb = body()) {
      Vec3 v = rb->velocity();
      v.x = 0;
      rb->SetVelocity(v);
    }
  }
  const bool canLeft = gm ? gm->CanMoveLeft : true;
  const bool canRight = gm ? gm->CanMoveRight : true;
  const float s = ((h > 0 && canRight) || (h < 0 && canLeft)) ? h : 0.0f;
  t.Translate(Vec3(1, 0, 0) * dt * strafeSpeed * s, true);

  if (GameObject* bodyObj = playerBody.Get()) {
    const Quat upright(1, 0, 0, 0);
    const Quat* target = nullptr;
    bool keep = false;
    if (h < -kLeanThreshold && canLeft) {
      if (onLeftWall || onRightWall) {
        if (onFrontWall) target = &frontRotationTargetLeft;
        else keep = true;
      } else {
        target = onFrontWall ? &frontRotationTargetLeft : &leftRotationTarget;
      }
    } else if (h > kLeanThreshold && canRight) {
      if (onLeftWall || onRightWall) {
        if (onFrontWall) target = &frontRotationTargetRight;
        else keep = true;
      } else {
        target = onFrontWall ? &frontRotationTargetRight : &rightRotationTarget;
      }
    } else {
      target = &upright;
    }
    if (!keep && target) {
      Transform& bt = bodyObj->transform();
      bt.SetRotation(Slerp(bt.rotation(), *target, rotationSmoothing));
    }
  }
}

void PlayerScript::CheckPlayerState() {
  Transform& t = transform();
  if (MoveTowardsPlayer) {
    t.Translate(Vec3(0, 0, -1) * Time::deltaTime * forwardMoveSpeed, true);
    return;
  }
  const Vec3 bottom = PointOf(raycastPositionBottom, t);
  const Vec3 top = PointOf(raycastPositionTop, t);
  const Vec3 fwd = t.forward();
  const int mask = environment.value;
  RaycastHit hit;

  onFrontWall = Physics::Raycast(bottom, fwd, raycastMaxDistance, hit, mask);
  if (onFrontWall) forceDirection = Vec3(0, 1, 0);

  if (Physics::Raycast(top, fwd, raycastMaxDistance, hit, mask)) {
    onFrontWallSecondary = true;
    forceDirection = Vec3(0, 1, 0);
    SetAnimBool(animatorFrontWall, true);
    StartCoroutine(ClimbUp());
    ResetMovementValues();
  } else {
    onFrontWallSecondary = false;
    SetAnimBool(animatorFrontWall, false);
  }

  GameManager* gm = GameManager::Instance.Get();
  if (Physics::Raycast(bottom, -t.up(), kGroundRayLength, hit, mask)) {
    grounded = true;
    forceDirection = Vec3(0, 1, 0);
    SetAnimBool(animatorGrounded, true);
    if (gm && gm->gameStarted) StartCoroutine(LandPuff());
  } else {
    grounded = false;
    SetAnimBool(animatorGrounded, false);
  }

  auto sideRay = [&](const Vec3& dir, bool& flag, int animId, float lean) {
    if (Physics::Raycast(t.position(), dir, raycastMaxDistance, hit, mask)) {
      flag = true;
      if (!grounded)
        if (Rigidbody* rb = body()) {
          Vec3 v = rb->velocity();
          v.y = std::clamp(v.y, -3.0f, 30.0f);  // the wall run: a slow slide down the wall
          rb->SetVelocity(v);
        }
      SetAnimBool(animId, true);
      forceDirection = Vec3(lean, 1, 0);
    } else {
      flag = false;
      SetAnimBool(animId, false);
    }
  };
  sideRay(-t.right(), onLeftWall, animatorLeftWall, -0.2f);
  sideRay(t.right(), onRightWall, animatorRightWall, 0.2f);
}

void PlayerScript::MoveUp() {
  if (Rigidbody* rb = body()) rb->SetVelocity(Vec3(0));
  transform().Translate(transform().up() * upMoveSpeed * Time::deltaTime, true);
}

void PlayerScript::ResetMovementValues() {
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

void PlayerScript::CheckAllPlayersReadyToAttack() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return;
  for (const auto& r : gm->player)
    if (r && r->MoveToGiantPlayerTargetPos) return;
  if (GiantPlayerScript* giant = gm->GiantEndPlayerRef.Get()) giant->FindTargetPlayerToLook();
}

// --- moves -------------------------------------------------------------------------------------

Routine PlayerScript::Jump() {
  if (!canJump) co_return;
  Ref<PlayerScript> self(this);
  PlayerSlided = false;
  Rigidbody* rb = body();
  if (rb) rb->SetVelocity(Vec3(0));
  if (ParticleSystem* fx = jumpPuff.Get()) {
    fx->Clear();
    fx->Play();
  }
  canJump = false;
  if (rb) rb->AddForce(forceDirection * jumpStrength, ForceMode::Impulse);
  grounded = false;
  SetAnimBool(animatorGrounded, false);
  if (Animator* a = anim()) a->SetTrigger(animatorJump);
  co_await Seconds(0.1f);
  if (!self) co_return;
  if (jumpStrength > defaultJumpStrength) jumpStrength = defaultJumpStrength;
  canJump = true;
}

Routine PlayerScript::JumpOverObstacles() {
  if (!canJump) co_return;
  Ref<PlayerScript> self(this);
  Rigidbody* rb = body();
  if (rb) rb->SetVelocity(Vec3(0));
  canJump = false;
  if (rb) rb->AddForce(forceDirection * obstaclesJumpStrength, ForceMode::Impulse);
  grounded = false;
  SetAnimBool(animatorGrounded, false);
  if (Animator* a = anim()) a->SetTrigger("JumpOverObstacles");
  co_await Seconds(0.3f);
  if (!self) co_return;
  canJump = true;
  if (!IsMainPlayer && !ResetPlayerPos) {
    TargetMoveCountTime = 0;
    ResetPlayerPos = true;
  }
}

Routine PlayerScript::PerformSlide() {
  if (!canSlide) co_return;
  Ref<PlayerScript> self(this);
  canSlide = false;
  PlayerSlided = true;
  if (Animator* a = anim()) a->SetTrigger(animatorSlide);
  co_await Seconds(0.5f);
  if (!self) co_return;
  canSlide = true;
}

Routine PlayerScript::Vault() {
  if (!canVault) co_return;
  Ref<PlayerScript> self(this);
  canVault = false;
  canJump = false;
  if (Animator* a = anim()) a->SetTrigger("Vault");
  if (Rigidbody* rb = body()) rb->AddForce(forceDirection * 3.0f, ForceMode::Impulse);
  co_await Seconds(0.3f);
  if (!self) co_return;
  canVault = true;
  canJump = true;
}

Routine PlayerScript::ClimbUp() {
  if (!canClimb) co_return;
  Ref<PlayerScript> self(this);
  Rigidbody* rb = body();
  if (rb) rb->SetVelocity(Vec3(0));
  canMoveForward = false;
  strafeSpeed = 2;
  canClimb = false;
  if (rb) rb->useGravity = false;
  onFrontWall = true;
  SetAnimBool(animatorFrontWall, true);
  co_await Until([self] { return !self || !self->onFrontWallSecondary; });
  if (!self) co_return;
  StartCoroutine(JumpOverObstacles());
  transform().SetPosition(transform().position() + Vec3(0, 0.5f, 0));
  SetAnimBool(animatorFrontWall, false);
  if (Rigidbody* b = body()) b->useGravity = true;
  canMoveForward = true;
  canClimb = true;
  strafeSpeed = defaultStrafeSpeed;
}

Routine PlayerScript::LandPuff() {
  if (!canPuff) co_return;
  Ref<PlayerScript> self(this);
  canPuff = false;
  if (ParticleSystem* fx = landPuff.Get()) {
    fx->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    fx->Play();
  }
  co_await Until([self] { return !self || !self->grounded; });
  if (!self) co_return;
  canPuff = true;
}

}  // namespace fr
