/*
 * Presents the desktop test ads in the shape of the AdMob SDK. Each ad object owns a TestAdSlot
 * and passes the slot's events on to its public handlers. A handler is looked up when its event
 * fires, so it can be assigned after construction, and an empty one is skipped. An interstitial
 * gets its slot once, in the constructor, while the shared rewarded video builds a new one for a
 * load.
 */
#include "platform/services/AdMobSdk.h"

#include "platform/core/Log.h"
#include "platform/services/TestAdNetwork.h"

namespace fr::admob {

namespace {
bool isInitialized = false;
constexpr const char* kNetwork = "AdMob";
}  // namespace

void MobileAds::Initialize(const std::string& appId) {
  isInitialized = true;
  Log::Info("AdMob initialised with " + appId);
}
bool MobileAds::initialized() { return isInitialized; }

InterstitialAd::InterstitialAd(std::string adUnitId)
    : slot_(std::make_unique<TestAdSlot>(kNetwork, AdKind::Interstitial, std::move(adUnitId))) {
  // The callbacks capture this, which is why the class can't be copied: the address must stay the
  // same while the slot lives.
  slot_->onLoaded = [this] {
    if (OnAdLoaded) OnAdLoaded();
  };
  slot_->onFailed = [this](const std::string& m) {
    if (OnAdFailedToLoad) OnAdFailedToLoad(m);
  };
  slot_->onOpened = [this] {
    if (OnAdOpening) OnAdOpening();
  };
  slot_->onClosed = [this](bool) {
    if (OnAdClosed) OnAdClosed();
  };
}

// Defaulted here, where TestAdSlot is a complete type; the header only forward declares it, and
// unique_ptr needs the full type to delete it.
InterstitialAd::~InterstitialAd() = default;

void InterstitialAd::LoadAd(const AdRequest&) {
  if (slot_) slot_->Load();
}
bool InterstitialAd::IsLoaded() const { return slot_ && slot_->IsLoaded(); }
void InterstitialAd::Show() {
  if (slot_) slot_->Show();
}
// Final for this object: afterwards LoadAd and Show do nothing and IsLoaded is false.
void InterstitialAd::Destroy() { slot_.reset(); }

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
  static RewardBasedVideoAd shared;
  return shared;
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) {
  // Keeps a busy or ready slot, even when another unit identifier is passed; replacing it would
  // drop a video that is loading, waiting or on screen.
  if (slot_ && (slot_->IsLoading() || slot_->IsLoaded() || slot_->IsShowing())) return;
  slot_ = std::make_unique<TestAdSlot>(kNetwork, AdKind::Rewarded, adUnitId);
  slot_->onLoaded = [this] {
    if (OnAdLoaded) OnAdLoaded();
  };
  slot_->onFailed = [this](const std::string& m) {
    if (OnAdFailedToLoad) OnAdFailedToLoad(m);
  };
  slot_->onOpened = [this] {
    if (OnAdOpening) OnAdOpening();
  };
  slot_->onStarted = [this] {
    if (OnAdStarted) OnAdStarted();
  };
  slot_->onRewarded = [this] {
    if (OnAdRewarded) OnAdRewarded(1, "coins");
  };
  slot_->onClosed = [this](bool) {
    if (OnAdClosed) OnAdClosed();
  };
  slot_->Load();
}

bool RewardBasedVideoAd::IsLoaded() const { return slot_ && slot_->IsLoaded(); }
void RewardBasedVideoAd::Show() {
  if (slot_) slot_->Show();
}

// The shared object lives as long as the process, so handlers that captured shorter-lived objects
// must be cleared along with the slot.
void RewardBasedVideoAd::Reset() {
  slot_.reset();
  OnAdLoaded = {};
  OnAdFailedToLoad = {};
  OnAdOpening = {};
  OnAdStarted = {};
  OnAdRewarded = {};
  OnAdClosed = {};
  OnAdLeavingApplication = {};
}

}  // namespace fr::admob
