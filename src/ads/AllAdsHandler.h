/*
 * Declares the component that keeps the ad objects, network identifiers and request flags for
 * AdMob and Vantel. The public show and request methods check those flags, the handlers for SDK
 * events update them, and the private helpers do the actual showing. FacebookAdHandler reads its
 * identifiers from here and shares two of the flags, so changing their meaning affects both
 * classes.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/AdMobSdk.h"
#include "platform/services/VantelAds.h"

namespace fr {

/// The ad loader of AdMob and the Vantel network, and of the game's own cross-promotion video
/// as an interstitial: loads, shows, falls back to another service when the chosen one has
/// nothing ready, and reports the end of every rewarded video to the ad manager.
class AllAdsHandler : public Component {
 public:
  // Owned; null before the first request and again after a failed load or a close.
  std::unique_ptr<admob::InterstitialAd> AdmobInterstitial;
  // Not owned: it points to the SDK's shared object and is null until Start.
  admob::RewardBasedVideoAd* AdmobRewardBasedVideo = nullptr;
  std::string AdmobAdUnitID = "ca-app-pub-3940256099942544/1033173712";
  std::string AdmobRewardID = "ca-app-pub-3940256099942544/5224354917";
  std::string VantelGameID = "3000001";
  std::string VantelPlacementId = "rewardedVideo";
  static inline Ref<AllAdsHandler> instance;
  bool IsVantelVideoRequested = false;
  bool IsVantelAdRequested = false;
  // Covers loading as well as loaded, from the request until a failure, reward or close.
  bool IsRequestedAdmobRewardBasedVideo = false;
  // Also set and cleared by FacebookAdHandler.
  bool IsRewardVideoRequested = false;
  // Holds the reward between the rewarded and closed events.
  bool IsVideoRewarded = false;
  bool IsEnableVantelInterstital = false, IsEnableVantelReward = false;
  // 0 lets one failed interstitial load pass to the other network; 1 means that chance is spent.
  int RequestNextAdInFail = 0;
  int IsFBAdsOn = 0;
  std::string FBInterstitialID = "1234567890123456_1234567890123456";
  std::string FBRewardedID = "1234567890123456_1234567890123456";
  // Retries made after failed rewarded loads, at most 1.
  int RequestCount = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitAdTypes();
  void InitVantelAds();
  admob::AdRequest CreateAdRequest() const { return {}; }
  void RequestAdmobInterstitial();
  void RequestAdmobRewardBasedVideo();
  void ShowAdmobInterstitial();
  void ShowAdmobRewardBasedVideo();
  void ShowVantelAd();
  void ShowVantelRewardedVideoAd();
  void ShowGameAd();
  void ShowOtherInterstitialAd();
  void ShowOtherRewardedAd();

  // AdMob events.
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeftApplication();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
  void HandleRewardBasedVideoLeftApplication();

 private:
  void AdCallbackhandler(VantelAds::ShowResult result);
  void VideoAdCallbackhandler(VantelAds::ShowResult result);
  bool AdmobInterstitialLoaded() const;
  void ShowAdmobInterstitialNow();
  void ShowAdmobRewardedNow();
  // Returns whether an ad was started.
  bool ShowVantelInterstitialNow();
  bool ShowVantelRewardedNow();
  void MarkOnce(const std::string& key);
};

}  // namespace fr
