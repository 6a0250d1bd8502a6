// The ad manager's prompts and links: the rate, share and upgrade prompts after a level, the
// social buttons and their rewards, the more-games strip, the policy and terms pages, toasts and
// the pop-ups closed or asked about together.
#include <algorithm>

#include "ads/AdManager.h"
#include "ads/MoreGamesHandler.h"
#include "ads/SocialBtnsController.h"
#include "ads/WebViewController.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/net/Net.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Application.h"
#include "platform/services/WebViewActivity.h"
#include "progress/GameHooks.h"

namespace fr {

namespace {
// An empty list matches no level, so leaving RatingPopInLevels or SharingPopInLevels empty turns
// that prompt off.
bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }
}  // namespace

// --- prompts --------------------------------------------------------------------------------
bool AdManager::isWifi_OR_Data_Availble() const { return Net::IsReachable(); }

// No timer is started here: the delay goes to the hook as its argument, and this call returns
// without waiting for the prompt.
void AdManager::OpenPrompt(const Hook<void(float)>& openAfter) { openAfter(PopUpDelayTime); }

// Stores the callback first, then either leaves it for RatePopupCheckDone to run when the prompt
// closes or runs it before returning.
void AdManager::ShowRatePopWithCallback(int LvlNo, RatePopupCallback SuccessCallback) {
  RateSuccessEvent = std::move(SuccessCallback);
  // With RatingPopInLevels {3, 7}, level 3 can be due and level 4 cannot. IsAppReviewOn must be 0
  // here, while AfterLevelPrompts wants 1, so one level end does not open the rate prompt by both
  // routes.
  const bool due = isWifi_OR_Data_Availble() && Contains(RatingPopInLevels, LvlNo) &&
                   PlayerPrefs::GetString("IsRated", "false") == "false" && IsAppReviewOn == 0;
  // Without a bound hook no prompt would open and nothing would report its closing, so the
  // callback would wait forever; that case falls through and answers at once.
  if (due && GameHooks::OpenRatePromptAfter.Bound()) {
    OpenPrompt(GameHooks::OpenRatePromptAfter);
    return;
  }
  RatePopupCheckDone();
}

void AdManager::RatePopupCheckDone() {
  if (!RateSuccessEvent) return;
  // The callback is taken out and the member emptied before the call. A moved-from std::function
  // has no guaranteed state, hence the explicit reset. A repeated close report then finds nothing
  // to run, and the callback may store a new one without losing it.
  RatePopupCallback cb = std::move(RateSuccessEvent);
  RateSuccessEvent = {};
  cb();
}

// The level is not consulted: a non-empty callback has already run when this returns.
void AdManager::CheckUpgradeUnlockPopup(int, UpgradeUnlockCallback SuccessCallback) {
  UpgradeSuccessEvent = std::move(SuccessCallback);
  UpgradeUnlockPopupCheckDone();
}

void AdManager::UpgradeUnlockPopupCheckDone() {
  if (!UpgradeSuccessEvent) return;
  // Same order as in RatePopupCheckDone: empty the member first, so the callback runs once and may
  // register another.
  UpgradeUnlockCallback cb = std::move(UpgradeSuccessEvent);
  UpgradeSuccessEvent = {};
  cb();
}

void AdManager::AfterLevelPrompts(int LvlNo) {
  const bool net = isWifi_OR_Data_Availble();
  // At most one prompt opens per call. For a level in both lists with IsAppReviewOn at 1, the rate
  // prompt wins while "IsRated" is "false"; once that changes, the same level can offer the share
  // prompt.
  if (IsAppReviewOn == 1 && net && Contains(RatingPopInLevels, LvlNo) &&
      PlayerPrefs::GetString("IsRated", "false") == "false") {
    OpenPrompt(GameHooks::OpenRatePromptAfter);
  } else if (net && Contains(SharingPopInLevels, LvlNo) && PlayerPrefs::GetString("IsFBShared", "false") == "false") {
    OpenPrompt(GameHooks::OpenSharePromptAfter);
  }
}

void AdManager::ShowRatePopUp() { GameHooks::OpenRatePrompt(); }
void AdManager::ShowSharePopUp() { GameHooks::OpenSharePrompt(); }

// --- social and links -----------------------------------------------------------------------
void AdManager::FacebookShare(int rewardCoins) {
  WebViewActivity::CallStatic("FBShare", {ShareUrl});
  // The two seconds count from this call. A reward of zero or less starts no coroutine.
  if (rewardCoins > 0) StartCoroutine(AddCoinsWithDelay(2, rewardCoins, RewardDescType::Sharing));
}

void AdManager::ShareIT() { WebViewActivity::CallStatic("shareIt"); }

void AdManager::FBLike(int rewardCoins) {
  Application::OpenURL(FacebookPageUrl);
  // The marker is written whatever the reward is, so a visit that pays nothing is recorded too.
  PlayerPrefs::SetString("FacebookUsed", "true");
  if (rewardCoins > 0) StartCoroutine(AddCoinsWithDelay(2, rewardCoins, RewardDescType::Sharing));
}
void AdManager::YoutubeSubscribe(int rewardCoins) {
  Application::OpenURL(YoutubePageUrl);
  PlayerPrefs::SetString("YoutubeUsed", "true");
  if (rewardCoins > 0) StartCoroutine(AddCoinsWithDelay(2, rewardCoins, RewardDescType::Sharing));
}
void AdManager::TwitterFollow(int rewardCoins) {
  Application::OpenURL(TwitterPageUrl);
  PlayerPrefs::SetString("TwitterUsed", "true");
  if (rewardCoins > 0) StartCoroutine(AddCoinsWithDelay(2, rewardCoins, RewardDescType::Sharing));
}
void AdManager::InstagramFollow(int rewardCoins) {
  Application::OpenURL(InstagramPageUrl);
  PlayerPrefs::SetString("InstagramUsed", "true");
  if (rewardCoins > 0) StartCoroutine(AddCoinsWithDelay(2, rewardCoins, RewardDescType::Sharing));
}

// The parameters are taken by value because the coroutine goes on after its caller has returned; a
// reference could dangle once the wait begins.
Routine AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
  co_await Seconds(waitTime);
  PayCoins(coins, TypeofDesc, RewardType::Coins);
}

void AdManager::ShowMoreGames() { Application::OpenURL(DeveloperPageUrl); }
void AdManager::ShowSocialBtns() {
  if (SocialBtnsController::instance) SocialBtnsController::instance->Open();
}
void AdManager::HideSocialBtns() {
  if (SocialBtnsController::instance) SocialBtnsController::instance->Close();
}
void AdManager::ShowLCMoreGames() {
  if (MoreGamesHandler::instance) MoreGamesHandler::instance->Open();
}
void AdManager::HideLCMoreGames() {
  if (MoreGamesHandler::instance) MoreGamesHandler::instance->Close();
}

void AdManager::Privacypolicybuttonfunction() {
  Log::Info("privacypolicy button click url=" + Privacypolicyurl);
  Application::OpenURL(Privacypolicyurl);
}
void AdManager::Termsofserviceuttonfunction() {
  Log::Info("Termsofservice button click url=" + Termofserviceurl);
  Application::OpenURL(Termofserviceurl);
}

void AdManager::ShowToast(const std::string& msg) {
  // With no web view controller alive, the text goes straight to the platform call instead.
  if (WebViewController::instance)
    WebViewController::instance->ShowToastMsg(msg);
  else
    WebViewActivity::CallStatic("ShowToastMessage", {msg});
}

void AdManager::CloseAllactivepopups() {
  // Entries whose object is gone or already inactive are skipped, so the list may hold stale
  // references.
  for (auto& p : Allpopups)
    if (GameObject* o = p.Get(); o && o->activeSelf()) {
      // The hook is asked first so that a rate prompt can close in its own way; a popup it does
      // not claim is simply deactivated.
      if (!GameHooks::CloseRatePromptOn.Ask(false, *o)) o->SetActive(false);
    }
}

bool AdManager::Checkanyactivepopupmethod() {
  // Being static, this can be asked before a manager exists; the answer is then false, as it is
  // for an empty list.
  if (!instance) return false;
  return std::any_of(instance->Allpopups.begin(), instance->Allpopups.end(),
                     [](const Ref<GameObject>& p) { return p.Get() && p.Get()->activeSelf(); });
}

void AdManager::GoToPush() { SceneManager::LoadScene("PushController"); }

}  // namespace fr
