/*
 * Turns a trigger entry into a move, a boost or both, chosen by the obstacle's type. Entries are
 * routed by tag and then by component, so a tagged object without the matching runner script is
 * ignored. Crowd-side runners and rivals have separate boost tables, but both end in the runner's
 * own move coroutine, started on this component. The boosts add to speed, jump strength and
 * animator speed; nothing here takes them back.
 */
#include "runners/Obstacles.h"

#include "platform/anim/Animator.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/physics/Collider.h"
#include "progress/DeviceFeedback.h"
#include "progress/GameHooks.h"
#include "progress/SoundManager.h"
#include "runners/Enemy.h"
#include "runners/PlayerScript.h"

namespace fr {

namespace {
constexpr int kBoostSound = 2;
constexpr int kSlideSound = 4;
constexpr int kJumpOverSound = 5;

bool GamePaused() { return GameHooks::LevelPaused.Ask(false); }

void AddAnimSpeed(const Ref<Animator>& animator, float amount) {
  if (Animator* a = animator.Get()) a->speed += amount;
}
}  // namespace

void Obstacles::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag("Player")) {
    if (PlayerScript* runner = o.GetComponent<PlayerScript>()) ActOnRunner(*runner);
  } else if (o.CompareTag("Enemy")) {
    if (Enemy* rival = o.GetComponent<Enemy>()) ActOnRival(*rival);
  }
}

void Obstacles::ActOnRunner(PlayerScript& runner) {
  // Every crowd-side runner gets the click, idle and dead ones too.
  DeviceFeedback::HapticTick();
  player = &runner;
  ParticleSystem* speedLines = runner.speedEffect.Get();
  // Only the lead starts its speed lines, and only when they are not already playing; the particle
  // limit further down rises for each runner that has the effect.
  if (runner.IsMainPlayer && speedLines && !speedLines->isPlaying()) speedLines->Play();
  if (obstaclesType != ObstaclesTypes::GoUnder)
    if (ParticleSystem* burst = runner.speedUpEffect.Get()) burst->Play();
  // Tests the speed before this entry's boost: a runner arriving at 7 and leaving the booster at
  // 8.4 shows no trail until a later obstacle.
  if (runner.forwardMoveSpeed >= kTrailSpeed)
    if (TrailRenderer* trail = runner.trailEffect.Get()) trail->gameObject().SetActive(true);
  if (speedLines) speedLines->maxParticles += 50;

  // Taken once, before any boost step, so both steps of a booster apply or neither does. With a
  // default of 4 the cap is 8: a runner at 7.9 still gets 0.7 twice and leaves at 9.3. A paused
  // level blocks the boost too, but not the move that follows it.
  const bool belowCap =
      runner.forwardMoveSpeed < runner.defaultForwardMoveSpeed + kSpeedCapAboveDefault && !GamePaused();
  // Limited to the lead, so a crowd streaming through one obstacle does not play the clip once per
  // runner.
  auto sound = [&](int index) {
    if (!runner.IsMainPlayer) return;
    if (SoundManager* s = SoundManager::Instance.Get()) s->PlaySound(index);
  };
  // Two boost steps, each with its share of the animation pace.
  auto boost = [&](float speed, float jump) {
    runner.forwardMoveSpeed += speed;
    runner.jumpStrength += jump;
    AddAnimSpeed(runner.playerAnimator, 0.06f);
  };

  switch (obstaclesType) {
    case ObstaclesTypes::JumpOver:
      sound(kJumpOverSound);
      StartCoroutine(runner.JumpOverObstacles());
      break;
    case ObstaclesTypes::GoUnder:
      sound(kSlideSound);
      StartCoroutine(runner.PerformSlide());
      break;
    case ObstaclesTypes::Booster:
      sound(kBoostSound);
      if (belowCap) {
        // Together the two steps give 1.4 speed, 2.5 jump strength and 0.12 animation pace.
        boost(0.7f, 2);
        boost(0.7f, 0.5f);
      }
      StartCoroutine(runner.Jump());
      break;
    case ObstaclesTypes::SideBooster:
      break;
    case ObstaclesTypes::Vaultable:
      sound(kBoostSound);
      if (belowCap) boost(0.7f, 0.5f);
      StartCoroutine(runner.Vault());
      break;
    case ObstaclesTypes::SuperBooster:
      sound(kBoostSound);
      if (belowCap) {
        // Raises the jump alone, by 25.5 in total; the zero speed steps still quicken the
        // animation by 0.06 each.
        boost(0, 25);
        boost(0, 0.5f);
      }
      StartCoroutine(runner.Jump());
      break;
    case ObstaclesTypes::LowBooster:
      sound(kBoostSound);
      if (belowCap) {
        boost(0, 2);
        boost(0, 0.5f);
      }
      StartCoroutine(runner.Jump());
      break;
  }
}

// Rivals have no speed cap. While the level is paused, the bar and slide obstacles do nothing at
// all, whereas the booster and the vault still start their move.
void Obstacles::ActOnRival(Enemy& rival) {
  const bool paused = GamePaused();
  auto boost = [&](float speed, float jump, float pace) {
    rival.forwardMoveSpeed += speed;
    rival.jumpStrength += jump;
    AddAnimSpeed(rival.playerAnimator, pace);
  };
  switch (obstaclesType) {
    case ObstaclesTypes::JumpOver:
      if (paused) return;
      // The pace is 0 here because the 0.04 is added after the move has been started.
      boost(0.5f, 0.5f, 0);
      StartCoroutine(rival.JumpOverObstacles());
      AddAnimSpeed(rival.playerAnimator, 0.04f);
      break;
    case ObstaclesTypes::GoUnder:
      if (paused) return;
      boost(0.5f, 0.5f, 0);
      StartCoroutine(rival.PerformSlide());
      AddAnimSpeed(rival.playerAnimator, 0.04f);
      break;
    case ObstaclesTypes::Booster:
      // This step comes even on the ground or while paused. An airborne rival in a running level
      // gets 2 more, so 4 becomes 7.
      rival.forwardMoveSpeed += 1;
      if (!rival.grounded && !paused) boost(2, 10, 0.1f);
      StartCoroutine(rival.Jump());
      break;
    case ObstaclesTypes::SideBooster:
      if (!paused) boost(0.5f, 0.5f, 0.04f);
      break;
    case ObstaclesTypes::Vaultable:
      if (!paused) boost(0.5f, 0.5f, 0.04f);
      StartCoroutine(rival.Vault());
      break;
    case ObstaclesTypes::SuperBooster:
    case ObstaclesTypes::LowBooster:
      break;
  }
}

}  // namespace fr
