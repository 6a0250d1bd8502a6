/*
 * Runs the rate prompt from opening to reward. Awake publishes the prompt through the settings
 * page callback and the game hooks, then hides it; those entry points lead to Open, which shows a
 * fresh row of stars or hands over to the review flow. StarClick chooses which button appears, and
 * both buttons store the rating, report it to subscribers and end in Close.
 */
#include "menus/RatePopHandler.h"

#include "ads/AdManager.h"
#include "menus/ReviewManagerHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Application.h"
#include "platform/tween/Tween.h"
#include "progress/GameHooks.h"
#include "progress/SettingsPageHandler.h"

namespace fr {

void RatePopHandler::Awake() {
  instance = this;
  // The settings page's Rate Us button opens this prompt while it exists.
  SettingsPageHandler::onRateUs = [self = Ref<RatePopHandler>(this)] {
    if (RatePopHandler* p = self.Get()) p->Open();
  };
  // The ad manager opens and closes it through these.
  GameHooks::OpenRatePrompt.Bind(this, [this] { Open(); });
  GameHooks::OpenRatePromptAfter.Bind(this, [this](float delay) { Invoke("Open", delay); });
  // Answers true only when the popup is this prompt's own object, so the caller learns whether the
  // prompt was closed here.
  GameHooks::CloseRatePromptOn.Bind(this, [this](GameObject& popup) {
    if (&popup != &gameObject()) return false;
    Close();
    return true;
  });
  // The bindings last until OnDestroy whether or not the object is active, so the hidden prompt
  // can still be opened.
  gameObject().SetActive(false);
}

void RatePopHandler::OnDestroy() {
  // A newer prompt may already have taken over instance and onRateUs; an older one being destroyed
  // must then leave both alone.
  if (instance.Get() == this) {
    instance.Reset();
    SettingsPageHandler::onRateUs = nullptr;
  }
  GameHooks::OpenRatePrompt.Unbind(this);
  GameHooks::OpenRatePromptAfter.Unbind(this);
  GameHooks::CloseRatePromptOn.Unbind(this);
}

void RatePopHandler::Open() {
  AdManager* ads = AdManager::instance.Get();
  // With the switch at 1 the star panel stays hidden even if no review handler exists. Without an
  // ad manager the star panel is used.
  if (ads && ads->IsAppReviewOn == 1) {
    if (ReviewManagerHandler* review = ReviewManagerHandler::Instance.Get())
      review->OpenReivew();
    else
      Log::Error("---------- Review: no ReviewManagerHandler in the scene");
    return;
  }
  gameObject().SetActive(true);
  for (const auto& star : FillStars) SetActive(star, false);
  SetActive(RateBtn, false);
  SetActive(ThankYouBtn, false);
  if (ads && !ads->RateDesc.empty())
    if (Text* desc = Desc.Get()) desc->text = ads->RateDesc;
  if (GameObject* panel = PopUp.Get()) {
    // The settings page opens the prompt while the game is paused (time scale 0), so the
    // entrance runs on the unscaled clock; on the game clock the panel would hang off screen.
    panel->transform().localPosition = Vec3(0);
    Tween::MoveFrom(*panel, TweenAxes{.y = 1000},
                    {.time = 0.4f, .ease = Ease::spring, .isLocal = true, .ignoreTimeScale = true});
  }
}

// With five star pictures, StarCount 3 lights indices 0 to 2 and shows ThankYouBtn, while 4 lights
// 0 to 3 and shows RateBtn. A count above the list's size stops at its end.
void RatePopHandler::StarClick(int StarCount) {
  SetActive(RateBtn, false);
  SetActive(ThankYouBtn, false);
  for (int i = 0; i < StarCount && i < int(FillStars.size()); ++i) SetActive(FillStars[size_t(i)], true);
  SetActive(StarCount >= 4 ? RateBtn : ThankYouBtn, true);
}

void RatePopHandler::RateClick() {
  PlayerPrefs::SetString("IsRated", "true");
  Application::OpenURL("market://details?id=" + Application::identifier());
  // The payout routine runs on the ad manager because Close switches this object off before the 2
  // seconds are over. RateCoins of 0 or less pays nothing.
  if (AdManager* ads = AdManager::instance.Get(); ads && ads->RateCoins > 0)
    ads->StartCoroutine(ads->AddCoinsWithDelay(2, ads->RateCoins, RewardDescType::Rating));
  ReportSuccess();
  Close();
}

void RatePopHandler::ThankYouClick() {
  PlayerPrefs::SetString("IsRated", "true");
  ReportSuccess();
  Close();
}

void RatePopHandler::Close() {
  // Every way of closing passes through here, so the ad manager is told even when the prompt is
  // closed through the hook.
  if (AdManager* ads = AdManager::instance.Get()) ads->RatePopupCheckDone();
  gameObject().SetActive(false);
}

void RatePopHandler::ReportSuccess() {
  if (!RateSuccessCallBack.empty()) RateSuccessCallBack.Invoke();
}

}  // namespace fr
