// The ad manager's showing of ads: interstitials requested and shown by the rotation's network,
// rewarded videos requested, shown (passing over networks that cannot show) and answered, and
// the coins a watched video pays.
#include "ads/AdManager.h"
#include "ads/AllAdsHandler.h"
#include "ads/FacebookAdHandler.h"
#include "ads/VideoController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/StaticVariables.h"

namespace fr {

// --- interstitials --------------------------------------------------------------------------
void AdManager::RequestAd() {
  // Offline, the call leaves before the cancel below, so a request scheduled earlier stays
  // pending.
  if (!isWifi_OR_Data_Availble()) return;
  // Repeated calls replace the pending request instead of piling up several.
  CancelInvoke("RequestAdWithDelay");
  const float due = LastAdShownTime + float(AdDelay);
  // Waits half of the time left, so loading starts ahead of the moment an ad may show. With the
  // last ad at 100 s and AdDelay 90, due is 190; a call at 130 requests at 160, leaving 30 s to
  // load.
  if (Time::time < due)
    Invoke("RequestAdWithDelay", (due - Time::time) * 0.5f);
  else
    RequestAdWithDelay();
}

void AdManager::RequestAdWithDelay() {
  const int session = PlayerPrefs::GetInt("SessionCount", 1);
  if (session < AdsStartFromSession) return;
  AllAdsHandler* loader = AllAdsHandler::instance.Get();
  if (loader) loader->RequestNextAdInFail = 0;
  // Also covers an empty list, where index 0 is already past the end. A negative index must stop
  // here, since the cast to size_t would turn it into a huge one.
  if (AdIndexAtRAdsList < 0 || AdIndexAtRAdsList >= int(RotationAdsList.size())) return;
  switch (RotationAdsList[size_t(AdIndexAtRAdsList)]) {
    case AdNetworkCode::AdMob:
      if (loader)
        loader->RequestAdmobInterstitial();
      else
        Log::Info("Request Ad With Delay exception=no ad loader");
      break;
    case AdNetworkCode::AudienceNetwork:
      if (FacebookAdHandler::instance)
        FacebookAdHandler::instance->LoadFBInterstitial();
      else
        Log::Info("Request Ad With Delay exception=no Audience Network handler");
      break;
    case AdNetworkCode::GameVideo:
      if (!GameAdsVidoLinkList.empty() && VideoController::_instance) VideoController::_instance->LoadGameAd();
      break;
    // Vantel entries land here as well as None: nothing is requested for them at this stage.
    default:
      break;
  }
}

void AdManager::ShowAd() {
  const int session = PlayerPrefs::GetInt("SessionCount", 1);
  // The start delay applies to session 1 alone: with AdStartdelay 60, nothing shows there before
  // 60 s of game time. Later sessions skip that test but still meet the spacing test below.
  if (session < AdsStartFromSession || (session == 1 && Time::time < float(AdStartdelay))) return;
  const bool valid = AdIndexAtRAdsList >= 0 && AdIndexAtRAdsList < int(RotationAdsList.size());
  // LastAdShownTime starts at 0, so the spacing also holds back the first ad: with AdDelay 90 it
  // cannot show before 90 s, which in session 1 outlasts a 60 s start delay.
  if (!valid || Time::time < LastAdShownTime + float(AdDelay)) {
    Log::Info("------- Wait for addelay or Ads Not Activated");
    return;
  }
  AllAdsHandler* loader = AllAdsHandler::instance.Get();
  switch (RotationAdsList[size_t(AdIndexAtRAdsList)]) {
    case AdNetworkCode::AdMob:
      if (loader) loader->ShowAdmobInterstitial();
      break;
    case AdNetworkCode::Vantel:
      if (loader) loader->ShowVantelAd();
      break;
    case AdNetworkCode::AudienceNetwork:
      if (FacebookAdHandler::instance) FacebookAdHandler::instance->ShowFBInterstitial();
      break;
    case AdNetworkCode::GameVideo:
      if (loader) loader->ShowGameAd();
      break;
    default:
      Log::Info("----------- Ads Not Activated");
      break;
  }
  // Reached for each entry, None included: such an entry uses up its turn, restarts the spacing
  // and acts as a silent gap in the rotation.
  LastAdShownTime = Time::time;
  AdvanceRotation(AdIndexAtRAdsList, RotationAdsList.size());
}

// --- rewarded videos ------------------------------------------------------------------------
void AdManager::RequestRewardVideo() {
  // Goes through the list rather than the current entry alone, because showing may pass over
  // entries and land on a later one.
  for (int code : RotationVideoAdsList) {
    if (code == AdNetworkCode::AdMob) {
      if (!AllAdsHandler::instance) {
        Log::Info("Request Reward Video exception=no ad loader");
        return;
      }
      AllAdsHandler::instance->RequestAdmobRewardBasedVideo();
    } else if (code == AdNetworkCode::AudienceNetwork) {
      if (!FacebookAdHandler::instance) {
        Log::Info("Request Reward Video exception=no Audience Network handler");
        return;
      }
      FacebookAdHandler::instance->LoadFBRewardedVideo();
    }
  }
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
  // A second tap while a video is on screen changes nothing: the showing video's caller keeps
  // its callback.
  if (AllAdsHandler::instance && AllAdsHandler::instance->IsRewardVideoRequested) {
    Log::Info("-------- a rewarded video is already showing");
    return;
  }
  RewardSuccessEvent = std::move(SuccessCallback);
  if (AdIndexAtVideoRAdsList < 0) return;
  // Entries that cannot show are passed over, each one advancing the rotation as a showing one
  // does, at most once round the list.
  const size_t size = RotationVideoAdsList.size();
  // With {1, 2, 3} at index 0, code 1 is refused, then code 2 is asked if the loader exists and
  // the loop ends after two tries.
  for (size_t tried = 0; tried < size; ++tried) {
    // The list can be replaced by a shorter one while the index is kept: index 2 with two entries
    // left restarts at 0.
    if (AdIndexAtVideoRAdsList >= int(size)) AdIndexAtVideoRAdsList = 0;
    const int code = RotationVideoAdsList[size_t(AdIndexAtVideoRAdsList)];
    // The code is read and the rotation moved before showing, so a video that ends immediately
    // already finds the next entry selected.
    AdvanceRotation(AdIndexAtVideoRAdsList, size);
    if (ShowRewardedFrom(code)) return;
  }
  Log::Info("-------- no network of the rewarded rotation can show a video");
  // An empty list gets here without a single try.
  ShowToast("Video not ready to display");
}

// True means that a network was asked, not that a video is playing: the test is whether its
// handler exists, not whether an ad has loaded.
bool AdManager::ShowRewardedFrom(int code) {
  AllAdsHandler* loader = AllAdsHandler::instance.Get();
  switch (code) {
    case AdNetworkCode::AdMob:
      if (!loader) return false;
      loader->ShowAdmobRewardBasedVideo();
      return true;
    case AdNetworkCode::Vantel:
      if (!loader) return false;
      loader->ShowVantelRewardedVideoAd();
      return true;
    case AdNetworkCode::AudienceNetwork:
      if (!FacebookAdHandler::instance) return false;
      FacebookAdHandler::instance->ShowFBRewardBasedVideo();
      return true;
    // None, GameVideo and unknown codes are refused, which sends the caller on to the next entry.
    default:
      return false;
  }
}

void AdManager::ShowRewardVideo(int coins, RewardType type) {
  // The same test as in ShowRewardVideoWithCallback, but needed earlier: without it, the amount,
  // type and callback of the video on screen would be overwritten before that method could refuse.
  if (AllAdsHandler::instance && AllAdsHandler::instance->IsRewardVideoRequested) return;
  VideoRewardCoins = coins;
  VideoRewardType = type;
  RewardVideoCallback none;
  // Drops a leftover callback without running it. Were it kept, VideoWatchedSuccessfully would
  // call it instead of paying these coins.
  std::swap(none, RewardSuccessEvent);
  ShowRewardVideoWithCallback({});
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
  if (RewardSuccessEvent) {
    // Emptied before the call, so the callback can start another video and store its own callback
    // without having it wiped afterwards.
    RewardVideoCallback cb = std::move(RewardSuccessEvent);
    RewardSuccessEvent = {};
    cb(isRewarded);
    return;
  }
  // The plain form pays for type Coins alone; other reward types end here without a payment.
  if (isRewarded && VideoRewardType == RewardType::Coins && VideoRewardCoins > 0) {
    PayCoins(VideoRewardCoins, RewardDescType::WatchVideo, RewardType::Coins);
    // Clearing the amount keeps a second end report from paying the same video again.
    VideoRewardCoins = 0;
  }
}

void AdManager::PayCoins(int coins, RewardDescType desc, RewardType type) {
  // A negative amount would be subtracted from the balance below. Zero passes.
  if (coins < 0) {
    Log::Info("------ a reward of " + std::to_string(coins) + " coins is refused");
    return;
  }
  // An installed routine replaces the direct payment; the return keeps the coins from being paid
  // twice.
  if (coinReward) {
    coinReward(coins, desc, type);
    return;
  }
  StaticVariables::StoreCoins += coins;
  Log::Info("------ paid " + std::to_string(coins) + " coins");
}

}  // namespace fr
