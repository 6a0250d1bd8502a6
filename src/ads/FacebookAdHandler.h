#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/AudienceNetwork.h"

namespace fr {

/// The ad loader of Audience Network: interstitials and rewarded videos, with the fallbacks to
/// the other services when it has nothing ready.
class FacebookAdHandler : public Component {
 public:
  std::unique_ptr<audience::InterstitialAd> interstitialAd;
  std::unique_ptr<audience::RewardedVideoAd> rewardedVideoAd;
  bool IsInterstitialLoaded = false;
  bool IsRewardLoaded = false;
  static inline Ref<FacebookAdHandler> instance;
  bool IsVideoRewarded = false;

  void Awake() override;
  void OnDestroy() override;

  void InitAdTypes();
  void LoadFBInterstitial();
  void ShowFBInterstitial();
  void LoadFBRewardedVideo();
  void ShowFBRewardBasedVideo();
};

}  // namespace fr
