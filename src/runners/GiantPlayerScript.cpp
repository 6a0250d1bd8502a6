#include "runners/GiantPlayerScript.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "progress/GameHooks.h"
#include "runners/PlayerScript.h"

namespace fr {

namespace {
constexpr float kComboDistance = 20.0f;
constexpr float kFormationRate = 5.0f;
constexpr int kGiantRowLimit = 4;
constexpr float kKeyboardStrafeFactor = 5.0f;
constexpr int kDieAnimation = 7;
const char* const kAnimationTriggers[] = {nullptr,
                                          "GiantIdle_1",
                                          "GiantIdle_2",
                                          "GiantAttack_Backhand",
                                          "GiantAttack_Downward",
                                          "GiantAttack_Horizontal",
                                          "GiantAttack_Combo",
                                          "PlayerDie",
                                          "PlayerWin"};
/// The giant moves by the crowd runner's rules.
const RunnerRules kGiantRules{};
}  // namespace

GiantPlayerScript::GiantPlayerScript() {
  forwardMoveSpeed = defaultForwardMoveSpeed = 0;
  jumpStrength = defaultJumpStrength = 6;
}

const RunnerRules& GiantPlayerScript::Rules() const { return kGiantRules; }

void GiantPlayerScript::Awake() {
  HashAnimatorParameters();
  MoveToTargetPos = MoveTowardsPlayer = triggeredwithsidefall = ResetPlayerPos = false;
  // The giant's own mesh is an editor placeholder; the spawned model is what shows.
  if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
}

void GiantPlayerScript::Start() {
  strafeSpeed = 3;
  joystick = GameHooks::Joystick.Ask(nullptr);
  PlayerIndex = PlayerRow = -1;
  // The level controller takes this giant as the end fight's and gives it its model.
  GameHooks::GiantDressed.TryCall(this, IsGiantPlayer, IsEndPlayer);
  if (IsEnemyPlayer)
    if (Animator* a = anim()) a->SetBool("GiantIdle1", true);
  FindPartsAndLeanTargets();
  // The giant's speeds are its own content values; no tuning by level.
  defaultForwardMoveSpeed = forwardMoveSpeed;
  defaultJumpStrength = jumpStrength;
  defaultObstaclesJumpStrength = obstaclesJumpStrength;
  defaultStrafeSpeed = strafeSpeed;
  defaultUpMoveSpeed = upMoveSpeed;
  Invoke("ChangeAnimation", 3.0f);
  if (const LevelView* lv = GameHooks::Level.Live())
    if (PlayerScript* lead = lv->Lead()) TargetPlayerToKill = lead;
}

void GiantPlayerScript::Update() {
  if (PlayerDied) return;
  JumpWhenWallAhead();
}

void GiantPlayerScript::FixedUpdate() {
  if (PlayerDied) return;
  const float dt = Time::deltaTime;
  const LevelView* lv = GameHooks::Level.Live();
  PlayerScript* lead = lv ? lv->Lead() : nullptr;

  // Face the victim while there is one (and a crowd at all); otherwise look straight ahead.
  if (Animator* a = anim()) {
    PlayerScript* victim = TargetPlayerToKill.Get();
    if (lead && victim && !victim->PlayerDied)
      a->transform().LookAt(victim->transform().position());
    else
      a->transform().localRotation = Quat(1, 0, 0, 0);
  }
  // The combo, once per level, the first step the lead is near.
  if (lead && CheckDistance(lead->gameObject(), gameObject()) < kComboDistance && !IsComboPlaying) {
    IsComboPlaying = true;
    SetAnimation(6);
  }
  if (MoveToTargetPos && lead && FormationMove(kFormationRate, dt)) {
    MoveToTargetPos = false;
    if (PlayerRow > kGiantRowLimit) {
      PlayerDied = true;
      StopAllCoroutines();
      gameObject().SetActive(false);
      return;
    }
  }
  if (!canMove) return;
  const float h = joystick ? joystick->Horizontal() : 0.0f;
  RunAndSteer(h, dt, true, true);
  // The keyboard steers the giant too, on top of the joystick and five times as fast.
  const float keys = Input::GetAxis("Horizontal");
  if (keys != 0.0f) {
    const float sign = keys > 0 ? 1.0f : -1.0f;
    transform().Translate(Vec3(sign * kKeyboardStrafeFactor * strafeSpeed * dt, 0, 0), true);
  }
}

void GiantPlayerScript::FindTargetPlayerToLook() {
  const LevelView* lv = GameHooks::Level.Live();
  if (!lv) return;
  const std::vector<Ref<PlayerScript>>& crowd = *lv->crowd;
  for (auto it = crowd.rbegin(); it != crowd.rend(); ++it)
    if (*it && !(*it)->PlayerDied) {
      TargetPlayerToKill = *it;
      return;
    }
  TargetPlayerToKill = crowd.empty() ? Ref<PlayerScript>() : crowd.front();
}

void GiantPlayerScript::SetAnimation(int Index) {
  AnimationIndex = Index;
  Animator* a = anim();
  if (Index == kDieAnimation) {
    if (a) a->SetTrigger("PlayerDie");
    Invoke("EnablePlayerDestroyEffect", 3.0f);
    return;
  }
  if (Index >= 1 && Index <= 8 && a) a->SetTrigger(kAnimationTriggers[Index]);
}

void GiantPlayerScript::ChangeAnimation() {
  if (PlayerDied) return;
  AnimationIndex = AnimationIndex + 1 >= 6 ? 1 : AnimationIndex + 1;
  if (Animator* a = anim()) a->SetTrigger(kAnimationTriggers[AnimationIndex]);
}

float GiantPlayerScript::CheckDistance(const GameObject& posi, const GameObject& posi2) {
  Distance = glm::distance(posi.transform().position(), posi2.transform().position());
  return Distance;
}

void GiantPlayerScript::EnablePlayerDestroyEffect() {
  if (GameObject* fx = GameHooks::PlayerBlastEffect.Ask(nullptr)) {
    GameObject* copy = Engine::Get().Instantiate(*fx, transform().position(), Quat(1, 0, 0, 0));
    copy->transform().localScale = Vec3(1);
  }
  // The beaten giant's figure stays where it fell, lying on the ground (its fall's last pose),
  // with its shadow, while the giant itself (its body, volumes and script) leaves the fight.
  // The figure holds meshes and its animator only: nothing of it is solid.
  if (GameObject* figure = playerBody.Get()) {
    figure->transform().SetParent(nullptr, true);
    if (Transform* shadow = transform().Find("Shadow")) shadow->SetParent(&figure->transform(), true);
  }
  gameObject().SetActive(false);
}

}  // namespace fr
