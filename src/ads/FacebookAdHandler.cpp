/*
 * Loads and shows Facebook interstitials and rewarded videos, one object of each kind at a time. A
 * load replaces the previous object and attaches its callbacks, the load event sets a flag, and
 * the show methods need that flag before they call the SDK. When nothing can be shown, control
 * passes to AllAdsHandler, whose "Other" methods try the remaining networks. The identifiers and
 * the rewarded-video lock also live in that class.
 */
#include "ads/FacebookAdHandler.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "ads/AllAdsHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fr {

namespace {
// SDK objects are dropped after the event that runs inside them has returned.
template <class T>
void DropLater(std::unique_ptr<T>& ad) {
  // After release() the caller's pointer is null, so a new ad can be stored there at once while
  // the old one waits for the end of the frame.
  if (!ad) return;
  T* dying = ad.release();
  Engine::Get().AtFrameEnd([dying] { delete dying; });
}
void MarkOnce(const std::string& key) {
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 1);
}
}  // namespace

void FacebookAdHandler::Awake() {
  instance = this;
  // Both flags start false, so nothing is shown before a load event has arrived.
  IsInterstitialLoaded = IsRewardLoaded = false;
}

void FacebookAdHandler::OnDestroy() {
  interstitialAd.reset();
  rewardedVideoAd.reset();
  Log::Info("FacebookAdHandler was destroyed!");
  if (instance.Get() == this) instance.Reset();
}

void FacebookAdHandler::InitAdTypes() { audience::AudienceNetworkAds::Initialize(); }

void FacebookAdHandler::LoadFBInterstitial() {
  if (IsInterstitialLoaded) {
    Log::Info("--- FB Interstitial alread loaded so returning..");
    return;
  }
  // Without a loader the ad is still created, but with an empty identifier.
  AllAdsHandler* loader = AllAdsHandler::instance.Get();
  // The previous object may be running the event that led here, so it is handed to the end of the
  // frame rather than destroyed by the assignment below.
  DropLater(interstitialAd);
  interstitialAd = std::make_unique<audience::InterstitialAd>(loader ? loader->FBInterstitialID : std::string());
  interstitialAd->Register(gameObject());
  Ref<FacebookAdHandler> self(this);
  interstitialAd->InterstitialAdDidLoad = [self] {
    if (auto* h = self.Get()) h->IsInterstitialLoaded = true;
  };
  interstitialAd->InterstitialAdDidFailWithError = [self](const std::string& error) {
    Log::Info("FBInterstitial ad failed to load with error: " + error);
    // The loader and manager are looked up when the failure arrives, since either may have gone
    // since the load began.
    AllAdsHandler* l = AllAdsHandler::instance.Get();
    AdManager* m = AdManager::instance.Get();
    // The same one-shot flag as in AllAdsHandler::HandleOnAdFailedToLoad, used in the other
    // direction: AdMob is asked only if it is in the rotation and no earlier failure has used up
    // the chance.
    if (l && l->RequestNextAdInFail == 0) {
      l->RequestNextAdInFail = 1;
      if (m && std::find(m->RotationAdsList.begin(), m->RotationAdsList.end(), AdNetworkCode::AdMob) !=
                   m->RotationAdsList.end())
        l->RequestAdmobInterstitial();
    }
  };
  interstitialAd->InterstitialAdWillLogImpression = [] { Log::Info("FB interstitial impression"); };
  interstitialAd->InterstitialAdDidClick = [] { Log::Info("FB interstitial clicked"); };
  interstitialAd->InterstitialAdDidClose = [self] {
    if (auto* h = self.Get()) DropLater(h->interstitialAd);
  };
  interstitialAd->LoadAd();
}

void FacebookAdHandler::ShowFBInterstitial() {
  // The tests run left to right, so Show is called only on a loaded, existing ad. The flag is
  // cleared only when Show succeeds, which lets the next LoadFBInterstitial past its guard.
  if (IsInterstitialLoaded && interstitialAd && interstitialAd->Show()) {
    IsInterstitialLoaded = false;
    MarkOnce("FB_Normal_" + (AdManager::instance ? AdManager::instance->CurrentPageName : std::string()));
    return;
  }
  Log::Info("FB Interstitial Ad not loaded!");
  // That method leaves Facebook out, so a failed show does not come back here.
  if (AllAdsHandler::instance) AllAdsHandler::instance->ShowOtherInterstitialAd();
}

void FacebookAdHandler::LoadFBRewardedVideo() {
  if (IsRewardLoaded) {
    Log::Info("-- FBRewardVideo is already loaded so returning..");
    return;
  }
  AllAdsHandler* loader = AllAdsHandler::instance.Get();
  DropLater(rewardedVideoAd);
  rewardedVideoAd = std::make_unique<audience::RewardedVideoAd>(loader ? loader->FBRewardedID : std::string(),
                                                                audience::RewardData{"USER_ID", "REWARD_ID"});
  rewardedVideoAd->Register(gameObject());
  Ref<FacebookAdHandler> self(this);
  rewardedVideoAd->RewardedVideoAdDidLoad = [self] {
    if (auto* h = self.Get()) {
      h->IsRewardLoaded = true;
      // A freshly loaded video starts without a reward, whatever the previous one left behind.
      h->IsVideoRewarded = false;
    }
  };
  rewardedVideoAd->RewardedVideoAdDidFailWithError = [](const std::string& e) {
    Log::Info("FB rewarded video failed to load with error: " + e);
  };
  rewardedVideoAd->RewardedVideoAdWillLogImpression = [] { Log::Info("FB rewarded video impression"); };
  rewardedVideoAd->RewardedVideoAdDidClick = [] { Log::Info("FB rewarded video clicked"); };
  rewardedVideoAd->RewardedVideoAdDidSucceed = [self] {
    if (auto* h = self.Get()) h->IsVideoRewarded = true;
  };
  rewardedVideoAd->RewardedVideoAdDidFail = [] { Log::Info("FB rewarded video reward not validated"); };
  rewardedVideoAd->RewardedVideoAdDidClose = [self] {
    // Frees the lock taken in ShowFBRewardBasedVideo; otherwise later calls to it and to
    // ShowAdmobRewardBasedVideo would return at once.
    if (AllAdsHandler* l = AllAdsHandler::instance.Get()) l->IsRewardVideoRequested = false;
    // Closing always counts as watched for this network.
    if (AdManager* m = AdManager::instance.Get()) m->VideoWatchedSuccessfully(true);
    if (auto* h = self.Get()) DropLater(h->rewardedVideoAd);
  };
  rewardedVideoAd->LoadAd();
}

void FacebookAdHandler::ShowFBRewardBasedVideo() {
  AllAdsHandler* loader = AllAdsHandler::instance.Get();
  // The lock covers all networks, so a Facebook video does not start over an AdMob or Vantel one.
  if (loader && loader->IsRewardVideoRequested) {
    Log::Info("-------- ShowFBRewardBasedVideo is returning ISRewardVideoRequested true");
    return;
  }
  if (IsRewardLoaded && rewardedVideoAd && rewardedVideoAd->Show()) {
    // Set only after Show has succeeded. On failure the lock stays free, which
    // ShowVantelRewardedNow needs when ShowOtherRewardedAd falls back to it.
    if (loader) loader->IsRewardVideoRequested = true;
    IsRewardLoaded = false;
    MarkOnce("FB_Reward");
    return;
  }
  if (loader) loader->ShowOtherRewardedAd();
}

}  // namespace fr
