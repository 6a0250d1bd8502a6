/*
 * Drives a crowd-side runner through flags that other components set and its physics step
 * consumes. The approach walk excludes everything else; the formation, giant and re-forming walks
 * each clear their own flag on arrival, and normal running follows in the same step. The level's
 * shared state comes from a hook and may be absent, so it is fetched anew each step. Start applies
 * the level's tuning after announcing the runner.
 */
#include "runners/PlayerScript.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "progress/GameHooks.h"
#include "runners/GiantPlayerScript.h"

namespace fr {

// The shared sensing, running and moves live in Runner; this file keeps what only the crowd
// runner does: tuning by level, formation and attack walks, joystick steering.

namespace {
constexpr float kJoinRate = 5.0f;
constexpr float kReformRate = 10.0f;
constexpr float kAttackWalkRate = 5.0f;
const RunnerRules kCrowdRules{};
}  // namespace

const RunnerRules& PlayerScript::Rules() const { return kCrowdRules; }

void PlayerScript::Awake() {
  // Clears the walk flags whatever values content stored, so no runner sets off before something
  // asks it to.
  HashAnimatorParameters();
  MoveToTargetPos = MoveTowardsPlayer = triggeredwithsidefall = ResetPlayerPos = MoveToGiantPlayerTargetPos = false;
  // The runner's own mesh is an editor placeholder; the spawned model is what shows.
  if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
}

void PlayerScript::Start() {
  strafeSpeed = 3;
  joystick = GameHooks::Joystick.Ask(nullptr);
  // A runner that begins dead gets no place in the formation (-1 for index and row) and is never
  // announced as entering.
  if (PlayerDied) {
    PlayerIndex = PlayerRow = -1;
    GameHooks::DownRunnerDressed.TryCall(this, IsGiantPlayer);
  } else {
    GameHooks::RunnerEnters.TryCall(this);
  }
  if (IsEnemyPlayer)
    if (Animator* a = anim()) a->SetBool("EnemyIdle", true);
  FindPartsAndLeanTargets();

  // The fast levels trade jump strength for speed: level 12 runs at 6 with a jump of 6, level 9 at
  // 4 with a jump of 7. This comes after the entry hooks and so replaces any speeds they set.
  const int level = GameHooks::PlayingLevel();
  const bool fast = level == 8 || level == 12 || level == 13 || level >= 16;
  forwardMoveSpeed = defaultForwardMoveSpeed = fast ? 6.0f : 4.0f;
  jumpStrength = defaultJumpStrength = fast ? 6.0f : 7.0f;
  strafeSpeed = defaultStrafeSpeed = fast ? 4.0f : 3.0f;
  defaultObstaclesJumpStrength = obstaclesJumpStrength;
  defaultUpMoveSpeed = upMoveSpeed;

  if (JoinWhenStart) GameHooks::CrowdCounted.TryCall();
}

void PlayerScript::Update() {
  if (PlayerDied) return;
  JumpWhenWallAhead();
  // Cleared before the jump starts, so one slide that runs off an edge gives one jump.
  if (PlayerSlided && !grounded) {
    PlayerSlided = false;
    StartCoroutine(Jump());
  }
}

void PlayerScript::FixedUpdate() {
  const float dt = Time::deltaTime;
  const LevelView* lv = GameHooks::Level.Live();
  Transform& t = transform();

  // Returns at once, so a runner on its approach neither steers nor takes a formation slot.
  if (MoveTowardsPlayer) {
    t.Translate(Vec3(0, 0, -1) * dt * forwardMoveSpeed, true);
    return;
  }
  if (MoveToTargetPos && lv && lv->Lead()) {
    if (FormationMove(kJoinRate, dt)) {
      MoveToTargetPos = false;
      // With 5 rows shown, a runner arriving in row 5 stays and one in row 6 is switched off.
      if (PlayerRow > *lv->maxRowsShown) {
        // Rows past the shown ones still count as collected but cost nothing from here on.
        PlayerDied = true;
        StopAllCoroutines();
        gameObject().SetActive(false);
        return;
      }
    }
  }
  if (MoveToGiantPlayerTargetPos && lv && *lv->giantEnd) {
    GiantPlayerScript* giant = lv->giantEnd->Get();
    TargetMoveCountTime += dt;
    const auto& points = giant->AttackPoints;
    // An index out of range or an empty attack point leaves the runner where it is with its flag
    // still set, which also holds back the giant's start.
    if (PlayerAttackPointIndex >= 0 && PlayerAttackPointIndex < int(points.size()) &&
        points[size_t(PlayerAttackPointIndex)]) {
      TargetPos = points[size_t(PlayerAttackPointIndex)]->transform().position();
      t.localPosition = MoveTowards(t.localPosition, TargetPos, kAttackWalkRate * dt);
      t.LookAt(giant->transform().position());
      if (ApproxEqual(t.localPosition, TargetPos)) {
        if (Animator* a = anim()) a->SetBool("Attack", true);
        // Has to come before the check below, which looks for this flag across the crowd;
        // otherwise the last runner to arrive would find itself still walking.
        MoveToGiantPlayerTargetPos = false;
        CheckAllPlayersReadyToAttack();
      }
    }
  }
  if (ResetPlayerPos && lv && lv->Lead()) {
    if (FormationMove(kReformRate, dt)) ResetPlayerPos = false;
  }
  // Placed below the walks: a dead or halted runner whose walk flag is set still moves to its
  // slot, but does not run or steer.
  if (PlayerDied || !canMove) return;

  float h = joystick ? joystick->Horizontal() : 0.0f;
  if (h == 0.0f) h = Input::GetAxis("Horizontal");  // the keyboard steers too on desktop
  // Without level state both sides count as free.
  const bool canLeft = lv ? *lv->canMoveLeft : true;
  const bool canRight = lv ? *lv->canMoveRight : true;
  RunAndSteer(h, dt, canLeft, canRight);
}

void PlayerScript::CheckAllPlayersReadyToAttack() {
  const LevelView* lv = GameHooks::Level.Live();
  if (!lv) return;
  // One runner still walking is enough to wait, so the last arrival is the one that wakes the
  // giant. Empty entries are skipped.
  for (const auto& r : *lv->crowd)
    if (r && r->MoveToGiantPlayerTargetPos) return;
  if (GiantPlayerScript* giant = lv->giantEnd->Get()) giant->FindTargetPlayerToLook();
}

}  // namespace fr
