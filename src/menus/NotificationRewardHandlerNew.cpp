/*
 * Runs the reward chest page from opening to payment. Open resets the page for a new chest,
 * ClaimClick starts ActivateBonusObj, and that shows the bonus and starts AddCoins, which pays.
 * Counted from the tap, the bonus appears at 0.5 s; at about 2.5 s the coins are added and the
 * Continue button replaces the bonus. claimed_ allows one claim per Open, and BonusCount carries
 * the amount between the two coroutines.
 */
#include "menus/NotificationRewardHandlerNew.h"

#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "progress/StaticVariables.h"

namespace fr {

namespace {
constexpr int kNotificationBonus = 1000;

void Show(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

void NotificationRewardHandlerNew::Awake() {
  // The latest page created takes Instance over, so OnDestroy clears it only while it still points
  // to the page being destroyed.
  Instance = this;
  gameObject().SetActive(false);
}

void NotificationRewardHandlerNew::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void NotificationRewardHandlerNew::Open() {
  Show(TreasureParticleEffect, false);
  Show(ContinueBtn, false);
  gameObject().SetActive(true);
  IsOpen = true;
  claimed_ = false;
  if (GameObject* claim = ClaimBtn.Get()) {
    claim->SetActive(true);
    claim->transform().localScale = Vec3(1, 1, 1);
    Tween::ScaleFrom(*claim, TweenAxes{.x = 0, .y = 0},
                     {.time = 0.4f, .delay = 0.5f, .ease = Ease::spring, .isLocal = true});
  }
  if (Animator* chest = MagicBoxAnimator.Get()) chest->SetTrigger("boxmoveup");
  if (Text* t = CoinsCountTxt.Get()) t->text = std::to_string(int(StaticVariables::StoreCoins));
  // The hand appears at 0.5 s, just as the claim button starts to grow in.
  Invoke("EnableHelpHandAndTriggerBtn", 0.5f);
}

void NotificationRewardHandlerNew::EnableHelpHandAndTriggerBtn() { Show(HelpHandImg, true); }
void NotificationRewardHandlerNew::DisableHelpHandAndTriggerBtn() { Show(HelpHandImg, false); }

void NotificationRewardHandlerNew::ClaimClick() {
  // One chest, one payment: taps while the button shrinks away pay nothing more.
  if (claimed_) return;
  claimed_ = true;
  // A tap in the first 0.5 s comes before the hand is shown; without the cancel it would appear
  // after the claim.
  CancelInvoke("EnableHelpHandAndTriggerBtn");
  DisableHelpHandAndTriggerBtn();
  if (GameObject* claim = ClaimBtn.Get()) {
    // A tap during the button's entrance: the entrance must not bring it back after it left.
    Tween::Stop(*claim);
    Tween::ScaleTo(*claim, TweenAxes{.x = 0, .y = 0},
                   {.time = 0.4f, .delay = 0.2f, .ease = Ease::easeInBack, .isLocal = true});
  }
  StartCoroutine(ActivateBonusObj(0.5f));
}

Routine NotificationRewardHandlerNew::ActivateBonusObj(float delayTime) {
  co_await Seconds(delayTime);
  BonusObj = BonusTypes;
  // Set before AddCoins starts, because AddCoins reads BonusCount after its own wait.
  BonusCount = kNotificationBonus;
  GameObject* bonus = BonusObj.Get();
  if (bonus) {
    bonus->SetActive(true);
    if (bonus->transform().childCount() > 0)
      if (Text* amount = bonus->transform().GetChild(0)->gameObject().GetComponent<Text>())
        amount->text = "+" + std::to_string(BonusCount);
    // An earlier claim moved the bonus to y = 300. Stopping its tweens and resetting the pose lets
    // each run rise from 100 to 300 and grow from 0.2 to full size.
    Tween::Stop(*bonus);
    bonus->transform().localScale = Vec3(1, 1, 1);
    bonus->transform().localPosition = Vec3(0, 100, 0);
  }
  StartCoroutine(AddCoins());
  if (bonus) {
    Tween::ScaleFrom(*bonus, TweenAxes{.x = 0.2f, .y = 0.2f}, {.time = 0.7f, .ease = Ease::spring, .isLocal = true});
    Tween::MoveTo(*bonus, TweenAxes{.y = 300}, {.time = 0.7f, .ease = Ease::spring, .isLocal = true});
  }
  co_await Seconds(2);
  Show(BonusObj, false);
  if (GameObject* cont = ContinueBtn.Get()) {
    cont->SetActive(true);
    cont->transform().localScale = Vec3(1, 1, 1);
    Tween::ScaleFrom(*cont, TweenAxes{.x = 0, .y = 0},
                     {.time = 0.4f, .delay = 0, .ease = Ease::easeInBack, .isLocal = true});
  }
}

Routine NotificationRewardHandlerNew::AddCoins() {
  // Matches the 2 s wait in ActivateBonusObj, so the new balance shows at about the moment the
  // bonus is hidden.
  co_await Seconds(2);
  StaticVariables::StoreCoins += BonusCount;
  if (Text* t = CoinsCountTxt.Get()) t->text = std::to_string(int(StaticVariables::StoreCoins));
}

void NotificationRewardHandlerNew::ContinueBtnClick() { Close(); }

void NotificationRewardHandlerNew::Close() {
  IsOpen = false;
  gameObject().SetActive(false);
}

}  // namespace fr
