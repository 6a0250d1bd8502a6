/*
 * Presents the desktop test ads in the shape of the Audience Network SDK. Each ad owns one
 * TestAdSlot from construction until Dispose and translates the slot's events into its own
 * callbacks, skipping those left empty. The rewarded ad also turns the slot's closing flag into a
 * success or failure callback.
 */
#include "platform/services/AudienceNetwork.h"

#include "platform/core/Log.h"
#include "platform/services/TestAdNetwork.h"

namespace fr::audience {

namespace {
constexpr const char* kNetwork = "AudienceNetwork";
bool initialized = false;
}  // namespace

void AudienceNetworkAds::Initialize() {
  initialized = true;
  Log::Info("Audience Network initialised");
}
bool AudienceNetworkAds::IsInitialized() { return initialized; }

InterstitialAd::InterstitialAd(std::string placementId)
    : slot_(std::make_unique<TestAdSlot>(kNetwork, AdKind::Interstitial, std::move(placementId))) {
  // Callbacks are read when the event fires, so they may be assigned after construction but should
  // be in place before LoadAd.
  slot_->onLoaded = [this] {
    if (InterstitialAdDidLoad) InterstitialAdDidLoad();
  };
  slot_->onFailed = [this](const std::string& e) {
    if (InterstitialAdDidFailWithError) InterstitialAdDidFailWithError(e);
  };
  slot_->onImpression = [this] {
    if (InterstitialAdWillLogImpression) InterstitialAdWillLogImpression();
  };
  slot_->onClosed = [this](bool) {
    if (InterstitialAdDidClose) InterstitialAdDidClose();
  };
}
// Defined here because deleting the slot needs the complete TestAdSlot type, which the header only
// forward declares.
InterstitialAd::~InterstitialAd() = default;
// Has no effect here: the callbacks are not tied to the object, so the owner has to dispose of the
// ad itself.
void InterstitialAd::Register(GameObject&) {}
void InterstitialAd::LoadAd() {
  if (slot_) slot_->Load();
}
bool InterstitialAd::IsValid() const { return slot_ && slot_->IsLoaded(); }
// False both when the slot refuses to show and after Dispose, when there is no slot.
bool InterstitialAd::Show() { return slot_ && slot_->Show(); }
// The ad can't be used again after this: LoadAd does nothing, and IsValid and Show return false.
void InterstitialAd::Dispose() { slot_.reset(); }

// The reward data is only stored for reward() to return; the slot receives just the placement
// identifier.
RewardedVideoAd::RewardedVideoAd(std::string placementId, RewardData reward)
    : slot_(std::make_unique<TestAdSlot>(kNetwork, AdKind::Rewarded, std::move(placementId))),
      reward_(std::move(reward)) {
  slot_->onLoaded = [this] {
    if (RewardedVideoAdDidLoad) RewardedVideoAdDidLoad();
  };
  slot_->onFailed = [this](const std::string& e) {
    if (RewardedVideoAdDidFailWithError) RewardedVideoAdDidFailWithError(e);
  };
  slot_->onImpression = [this] {
    if (RewardedVideoAdWillLogImpression) RewardedVideoAdWillLogImpression();
  };
  slot_->onClosed = [this](bool rewarded) {
    // The server's verdict comes just before the close, as on a device.
    if (rewarded) {
      // Nested inside the rewarded branch so that a missing success callback can't lead to the
      // failure callback. Exactly one verdict applies to each close, and the close callback
      // follows either one.
      if (RewardedVideoAdDidSucceed) RewardedVideoAdDidSucceed();
    } else if (RewardedVideoAdDidFail) {
      RewardedVideoAdDidFail();
    }
    if (RewardedVideoAdDidClose) RewardedVideoAdDidClose();
  };
}
RewardedVideoAd::~RewardedVideoAd() = default;
void RewardedVideoAd::Register(GameObject&) {}
void RewardedVideoAd::LoadAd() {
  if (slot_) slot_->Load();
}
bool RewardedVideoAd::IsValid() const { return slot_ && slot_->IsLoaded(); }
bool RewardedVideoAd::Show() { return slot_ && slot_->Show(); }
void RewardedVideoAd::Dispose() { slot_.reset(); }

}  // namespace fr::audience
