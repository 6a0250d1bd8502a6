/*
 * Turns the number of runners collected into a step size for the end giant's bar, then lets one
 * linear tween drive the whole fight. Every tween value passes through SetHealth, which moves the
 * bar, strikes a runner when a step is reached and settles the level once the value equals the
 * final one. FinalHealthValue must be set before AttackEnemy, which derives both the steps and the
 * tween's goal from it.
 */
#include "level/GiantEndPlayerHealthHandler.h"

#include "level/GameManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "runners/GiantPlayerScript.h"
#include "runners/PlayerScript.h"

namespace fr {

void GiantEndPlayerHealthHandler::Awake() { Instance = this; }

void GiantEndPlayerHealthHandler::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void GiantEndPlayerHealthHandler::AttackEnemy() {
  GameManager* gm = GameManager::Instance.Get();
  const int collected = gm ? gm->PlayersCollectedCount : 0;
  const float f = FinalHealthValue;
  // With 9 collected and a final value of 0.5 the step is 0.5 / 10 = 0.05, so the first strike
  // comes at 0.95.
  if (f != 0)
    DestroyFrequecy = (1 - f) / float(collected + 1);
  else
    // With nothing collected and the target met (a target of 0) this would divide by zero;
    // the whole bar is then one step.
    DestroyFrequecy = collected > 0 ? 1.0f / (float(collected) * 0.5f) : 1.0f;
  DestroyAtHealth = 1 - DestroyFrequecy;
  Ref<GiantEndPlayerHealthHandler> self(this);
  Tween::ValueTo(
      gameObject(), Health, f,
      [self](float v) {
        if (self) self->SetHealth(v);
      },
      TweenArgs{.time = 5, .delay = 2, .ease = Ease::linear});
}

void GiantEndPlayerHealthHandler::SetHealth(float currentVal) {
  if (FightEnded) return;
  Health = currentVal;
  if (Image* bar = HealthFillBar.Get()) bar->fillAmount = currentVal;
  GameManager* gm = GameManager::Instance.Get();
  GiantPlayerScript* giant = gm ? gm->GiantEndPlayerRef.Get() : nullptr;
  // One call takes at most one step; the small tolerance keeps float rounding from delaying a
  // strike.
  if (Health <= DestroyAtHealth + 1e-6f) {
    ++StrikeCount;
    if (gm && giant) gm->ExplodePlayer(giant->TargetPlayerToKill.Get(), true);
    if (giant) giant->FindTargetPlayerToLook();
    DestroyAtHealth -= DestroyFrequecy;
  }
  if (Health == FinalHealthValue) {
    FightEnded = true;
    if (FinalHealthValue != 0) {
      if (gm) gm->LevelFailCall();
      if (giant) giant->SetAnimation(8);
    } else {
      if (GameObject* c = CanvasObj.Get()) c->SetActive(false);
      if (giant) {
        giant->PlayerDied = true;
        giant->SetAnimation(7);
      }
      if (gm) gm->LevelCompleteCall();
    }
  }
}

}  // namespace fr
