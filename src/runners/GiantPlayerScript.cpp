#include "runners/GiantPlayerScript.h"

#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "runners/PlayerScript.h"

namespace fr {

namespace {
constexpr float kComboDistance = 20.0f;
const char* const kAnimationTriggers[] = {nullptr,          "GiantIdle_1", "GiantIdle_2",
                                          "GiantAttack_Backhand", "GiantAttack_Downward", "GiantAttack_Horizontal",
                                          "GiantAttack_Combo", "PlayerDie",   "PlayerWin"};
}  // namespace

void GiantPlayerScript::Start() {
  GameManager* gm = GameManager::Instance.Get();
  if (gm) {
    gm->GiantEndPlayerRef = this;
    gm->AddGiantPlayerAnimations(this, IsGiantPlayer, IsEndPlayer);
  }
  if (IsEnemyPlayer)
    if (Animator* a = playerAnimator.Get()) a->SetBool("GiantIdle1", true);
  Invoke("ChangeAnimation", 3.0f);
  if (gm) TargetPlayerToKill = gm->Lead();
}

void GiantPlayerScript::FixedUpdate() {
  if (PlayerDied) return;
  GameManager* gm = GameManager::Instance.Get();
  PlayerScript* lead = gm ? gm->Lead() : nullptr;
  if (Animator* a = playerAnimator.Get()) {
    PlayerScript* victim = TargetPlayerToKill.Get();
    if (lead && victim && !victim->PlayerDied)
      a->transform().LookAt(victim->transform().position());
    else
      a->transform().localRotation = Quat(1, 0, 0, 0);
  }
  if (lead && CheckDistance(lead->gameObject(), gameObject()) < kComboDistance && !IsComboPlaying) {
    IsComboPlaying = true;
    SetAnimation(6);
  }
}

void GiantPlayerScript::FindTargetPlayerToLook() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return;
  for (auto it = gm->player.rbegin(); it != gm->player.rend(); ++it)
    if (*it && !(*it)->PlayerDied) {
      TargetPlayerToKill = *it;
      return;
    }
  TargetPlayerToKill = gm->player.empty() ? Ref<PlayerScript>() : gm->player.front();
}

void GiantPlayerScript::SetAnimation(int Index) {
  AnimationIndex = Index;
  Animator* a = playerAnimator.Get();
  if (Index == 7) {
    if (a) a->SetTrigger("PlayerDie");
    Invoke("EnablePlayerDestroyEffect", 3.0f);
    return;
  }
  if (Index >= 1 && Index <= 8 && a) a->SetTrigger(kAnimationTriggers[Index]);
}

void GiantPlayerScript::ChangeAnimation() {
  if (PlayerDied) return;
  AnimationIndex = AnimationIndex + 1 >= 6 ? 1 : AnimationIndex + 1;
  if (Animator* a = playerAnimator.Get()) a->SetTrigger(kAnimationTriggers[AnimationIndex]);
}

float GiantPlayerScript::CheckDistance(const GameObject& posi, const GameObject& posi2) {
  Distance = glm::distance(posi.transform().position(), posi2.transform().position());
  return Distance;
}

void GiantPlayerScript::EnablePlayerDestroyEffect() {
  if (GameManager* gm = GameManager::Instance.Get())
    if (GameObject* fx = gm->PlayerBlastEffect.Get()) {
      GameObject* copy = Engine::Get().Instantiate(*fx, transform().position(), Quat(1, 0, 0, 0));
      copy->transform().localScale = Vec3(1);
    }
  gameObject().SetActive(false);
}

}  // namespace fr
