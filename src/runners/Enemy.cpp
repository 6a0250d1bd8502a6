#include "runners/Enemy.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "progress/GameHooks.h"
#include "progress/StaticVariables.h"

namespace fr {

namespace {
constexpr float kNavigateDelay = 0.1f;
constexpr float kSteerDeadZone = 1.0f;   ///< platform within this many units sideways: no push
constexpr float kLeftSpeedCap = 8.0f;    ///< sideways units/s while steering left
constexpr float kRightSpeedCap = 12.0f;  ///< sideways units/s while steering right

/// The rival leans away from a side wall, waits longer after a jump, strafes faster while
/// climbing and climbs on until its feet clear the top; only the climb drops booster speed.
const RunnerRules kRivalRules{.wallLean = -0.2f,
                              .jumpWait = 0.2f,
                              .climbStrafeSpeed = 4,
                              .resetWhenHighRayHits = false,
                              .resetAtClimbStart = true,
                              .groundRayUsesReach = true,
                              .climbUntilLowRayClears = true,
                              .bodyOnParentToo = false};
}  // namespace

Enemy::Enemy() {
  forwardMoveSpeed = defaultForwardMoveSpeed = 4.5f;
  jumpStrength = defaultJumpStrength = 6;
}

const RunnerRules& Enemy::Rules() const { return kRivalRules; }

void Enemy::OnGroundSensed(bool hit) {
  if (hit) {
    canNavigate = false;
  } else {
    const LevelView* lv = GameHooks::Level.Live();
    if (!lv || !lv->Ended()) canNavigate = true;
  }
}

void Enemy::Awake() { HashAnimatorParameters(); }

void Enemy::Start() {
  GameHooks::RivalEnters.TryCall(this);
  FindPartsAndLeanTargets();

  // Rivals run a little slower than the crowd; their fast set leaves out level 12.
  const int level = GameHooks::PlayingLevel();
  const bool fast = level == 8 || level == 13 || level >= 16;
  forwardMoveSpeed = defaultForwardMoveSpeed = fast ? 5.5f : 4.5f;
  defaultJumpStrength = jumpStrength;
  defaultObstaclesJumpStrength = obstaclesJumpStrength;
  defaultStrafeSpeed = strafeSpeed;
  defaultUpMoveSpeed = upMoveSpeed;
}

// A rival jumps at walls ahead even before the start and never dies, so there is no dead check.
void Enemy::Update() { JumpWhenWallAhead(); }

void Enemy::FixedUpdate() {
  const float dt = Time::deltaTime;
  CheckPlayerState();
  StartCoroutine(NavigateToNextPlatform());
  if (canMoveForward && canMove) transform().Translate(Vec3(0, 0, 1) * dt * forwardMoveSpeed, true);
  if (grounded || onFrontWall || onRightWall || onLeftWall) {
    if (GameObject* bodyObj = playerBody.Get()) {
      Transform& bt = bodyObj->transform();
      bt.localRotation = Slerp(bt.rotation(), Quat(1, 0, 0, 0), rotationSmoothing);
    }
    // Only the low ray lifts a rival; the high ray alone does not.
    if (onFrontWall && canMove) MoveUp();
  }
}

void Enemy::OnCollisionEnter(Collision& collision) {
  Collider* other = collision.collider;
  if (!other) return;
  if (!other->CompareTag("Enemy") && !other->CompareTag("Player")) return;
  // Racers bump once, then pass through each other for good.
  if (CapsuleCollider* own = playerCollider.Get()) Physics::IgnoreCollision(*own, *other);
}

Routine Enemy::NavigateToNextPlatform() {
  if (!nearestPlatform || !canMove) co_return;
  Ref<Enemy> self(this);
  co_await Seconds(kNavigateDelay);
  if (!self) co_return;
  if (!canNavigate || onLeftWall || onRightWall || onFrontWall) co_return;
  GameObject* platform = nearestPlatform.Get();
  Rigidbody* rb = body();
  if (!platform || !rb) co_return;

  Transform& t = transform();
  const Vec3 goal = platform->transform().position();
  const float px = t.InverseTransformPoint(goal).x;  // negative: the platform is to the left
  const float d = glm::distance(t.position(), goal);
  GameObject* bodyObj = playerBody.Get();
  auto lean = [&](const Quat& target) {
    if (!bodyObj) return;
    Transform& bt = bodyObj->transform();
    bt.localRotation = Slerp(bt.rotation(), target, rotationSmoothing);
  };
  Vec3 axis;
  float cap;
  if (px < -kSteerDeadZone) {
    lean(leftRotationTarget);
    axis = -t.right();
    cap = kLeftSpeedCap;
  } else if (px > kSteerDeadZone) {
    lean(rightRotationTarget);
    axis = t.right();
    cap = kRightSpeedCap;
  } else {
    lean(Quat(1, 0, 0, 0));
    co_return;
  }
  // Harder the farther the platform is.
  rb->AddForce(axis * jumpStrength * Time::deltaTime * smoothTranslation * d, ForceMode::Acceleration);
  Vec3 v = rb->velocity();
  v.x = std::clamp(v.x, -cap, cap);
  rb->SetVelocity(v);
}

}  // namespace fr
