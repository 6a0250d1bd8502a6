/*
 * Loads and shows AdMob and Vantel ads, both interstitial and rewarded, and turns to another
 * network when the preferred one has nothing ready. Awake publishes the component through
 * instance, Start hooks up the rewarded-video events, and the show methods test readiness in an
 * order of their own before handing over to the short "Now" helpers. SDK events come back through
 * callbacks that look the component up again, and a rewarded video that ends is reported to
 * AdManager. IsRewardVideoRequested is shared with FacebookAdHandler and marks a rewarded video as
 * under way on any of the networks.
 */
#include "ads/AllAdsHandler.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ads/AdManager.h"
#include "ads/FacebookAdHandler.h"
#include "ads/GameAdController.h"
#include "ads/VideoController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/DataFolder.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fr {

namespace {
// Without an ad manager no network counts as being in rotation, so a failed load then starts no
// load elsewhere.
bool InRotation(int code) {
  AdManager* m = AdManager::instance.Get();
  if (!m) return false;
  return std::find(m->RotationAdsList.begin(), m->RotationAdsList.end(), code) != m->RotationAdsList.end();
}
// Callers dereference FacebookAdHandler::instance without a null check right after this returns
// true, so the null test here must stay.
bool FbInterstitialReady() {
  FacebookAdHandler* fb = FacebookAdHandler::instance.Get();
  return fb && fb->IsInterstitialLoaded;
}
bool FbRewardReady() {
  FacebookAdHandler* fb = FacebookAdHandler::instance.Get();
  return fb && fb->IsRewardLoaded;
}
void Toast(const std::string& msg) {
  if (AdManager* m = AdManager::instance.Get())
    m->ShowToast(msg);
  else
    Log::Info(msg);
}
}  // namespace

void AllAdsHandler::Awake() {
  instance = this;
  IsFBAdsOn = 0;
  IsEnableVantelInterstital = IsEnableVantelReward = false;
}

// The instance is cleared only if it still points here, so a newer handler that has already run
// Awake keeps its place. The rewarded video belongs to the SDK and is Reset rather than deleted;
// the interstitial is owned and freed.
void AllAdsHandler::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
  if (AdmobRewardBasedVideo) AdmobRewardBasedVideo->Reset();
  AdmobInterstitial.reset();
}

void AllAdsHandler::Start() {
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  admob::MobileAds::Initialize(AdmobAdUnitID);
  // Until this pointer is set, RequestAdmobRewardBasedVideo returns without loading, so rewarded
  // requests have an effect only after Start.
  AdmobRewardBasedVideo = &admob::RewardBasedVideoAd::Instance();
  // Each callback captures a Ref and checks it when the event fires, so an event that arrives
  // after this component is gone is ignored instead of using a dead pointer.
  Ref<AllAdsHandler> self(this);
  auto& v = *AdmobRewardBasedVideo;
  v.OnAdLoaded = [self] {
    if (auto* h = self.Get()) h->HandleRewardBasedVideoLoaded();
  };
  v.OnAdFailedToLoad = [self](const std::string& m) {
    if (auto* h = self.Get()) h->HandleRewardBasedVideoFailedToLoad(m);
  };
  v.OnAdOpening = [self] {
    if (auto* h = self.Get()) h->HandleRewardBasedVideoOpened();
  };
  v.OnAdStarted = [self] {
    if (auto* h = self.Get()) h->HandleRewardBasedVideoStarted();
  };
  v.OnAdRewarded = [self](double a, const std::string& t) {
    if (auto* h = self.Get()) h->HandleRewardBasedVideoRewarded(a, t);
  };
  v.OnAdClosed = [self] {
    if (auto* h = self.Get()) h->HandleRewardBasedVideoClosed();
  };
  v.OnAdLeavingApplication = [self] {
    if (auto* h = self.Get()) h->HandleRewardBasedVideoLeftApplication();
  };
}

// Call this after the network switches have been set, because Awake turns them all off. Only the
// exact value 1 enables Facebook, whose SDK is initialised directly if no handler component
// exists.
void AllAdsHandler::InitAdTypes() {
  if (IsFBAdsOn == 1) {
    if (FacebookAdHandler::instance)
      FacebookAdHandler::instance->InitAdTypes();
    else
      audience::AudienceNetworkAds::Initialize();
  }
  if (IsEnableVantelInterstital || IsEnableVantelReward) InitVantelAds();
}

void AllAdsHandler::InitVantelAds() {
  if (VantelAds::IsSupported()) VantelAds::Initialize(VantelGameID);
}

// The key is written only the first time, so it records that something has happened, not how
// often.
void AllAdsHandler::MarkOnce(const std::string& key) {
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 1);
}

// --- interstitials --------------------------------------------------------------------------
bool AllAdsHandler::AdmobInterstitialLoaded() const { return AdmobInterstitial && AdmobInterstitial->IsLoaded(); }

void AllAdsHandler::RequestAdmobInterstitial() {
  if (AdmobInterstitialLoaded()) {
    Log::Info("------ Admob Ad Ready Already(interstitial) so returning");
    return;
  }
  // Every request builds a new ad object, so the handlers have to be attached again, and before
  // LoadAd so that no event is missed.
  AdmobInterstitial = std::make_unique<admob::InterstitialAd>(AdmobAdUnitID);
  Ref<AllAdsHandler> self(this);
  AdmobInterstitial->OnAdLoaded = [self] {
    if (auto* h = self.Get()) h->HandleOnAdLoaded();
  };
  AdmobInterstitial->OnAdFailedToLoad = [self](const std::string& m) {
    if (auto* h = self.Get()) h->HandleOnAdFailedToLoad(m);
  };
  AdmobInterstitial->OnAdOpening = [self] {
    if (auto* h = self.Get()) h->HandleOnAdOpened();
  };
  AdmobInterstitial->OnAdClosed = [self] {
    if (auto* h = self.Get()) h->HandleOnAdClosed();
  };
  AdmobInterstitial->OnAdLeavingApplication = [self] {
    if (auto* h = self.Get()) h->HandleOnAdLeftApplication();
  };
  AdmobInterstitial->LoadAd(CreateAdRequest());
}

void AllAdsHandler::HandleOnAdLoaded() { Log::Info("------ Admob interstitial loaded"); }

void AllAdsHandler::HandleOnAdFailedToLoad(const std::string& message) {
  Log::Info("------ Admob interstitial failed to load: " + message);
  // The handler runs inside the ad's own event; the ad is dropped after it.
  if (AdmobInterstitial) {
    // release() empties the member at once, so AdmobInterstitialLoaded answers false and a new
    // request in the same frame gets its own object while the old one lives on to the end of the
    // frame.
    auto* dying = AdmobInterstitial.release();
    Engine::Get().AtFrameEnd([dying] { delete dying; });
  }
  // This one-shot flag is shared with FacebookAdHandler and stops two failing networks from
  // calling each other endlessly. If AdMob fails at 0, the flag becomes 1 and Facebook loads; if
  // that fails too, it sees 1 and asks for nothing.
  if (RequestNextAdInFail == 0) {
    RequestNextAdInFail = 1;
    if (InRotation(AdNetworkCode::AudienceNetwork) && FacebookAdHandler::instance)
      FacebookAdHandler::instance->LoadFBInterstitial();
  }
}

void AllAdsHandler::HandleOnAdOpened() { Log::Info("------ Admob interstitial opened"); }

// A closed ad is used up. It is dropped here without loading a successor, so the next
// RequestAdmobInterstitial starts afresh.
void AllAdsHandler::HandleOnAdClosed() {
  if (AdmobInterstitial) {
    auto* dying = AdmobInterstitial.release();
    Engine::Get().AtFrameEnd([dying] { delete dying; });
  }
}

void AllAdsHandler::HandleOnAdLeftApplication() { Log::Info("------ Admob interstitial left the application"); }

// Requires a loaded interstitial, since the pointer is not checked here. On a page named "Shop"
// the key is "Admob_Normal_Shop".
void AllAdsHandler::ShowAdmobInterstitialNow() {
  AdmobInterstitial->Show();
  MarkOnce("Admob_Normal_" + (AdManager::instance ? AdManager::instance->CurrentPageName : std::string()));
}

// Returns false when an earlier Vantel interstitial has not reported back yet or none is ready,
// which lets ShowVantelAd try the other networks. The flag is held until AdCallbackhandler clears
// it.
bool AllAdsHandler::ShowVantelInterstitialNow() {
  if (IsVantelAdRequested || !VantelAds::IsReady()) return false;
  IsVantelAdRequested = true;
  Ref<AllAdsHandler> self(this);
  VantelAds::Show([self](VantelAds::ShowResult r) {
    if (auto* h = self.Get()) h->AdCallbackhandler(r);
  });
  return true;
}

void AllAdsHandler::ShowAdmobInterstitial() {
  if (AdmobInterstitialLoaded()) {
    ShowAdmobInterstitialNow();
  } else if (IsEnableVantelInterstital) {
    // The switch alone selects this branch. Readiness is tested inside ShowVantelAd, which goes on
    // to Facebook if Vantel cannot start.
    ShowVantelAd();
  } else if (FbInterstitialReady()) {
    FacebookAdHandler::instance->ShowFBInterstitial();
  } else {
    Log::Info("------ No ads to show");
  }
}

void AllAdsHandler::ShowVantelAd() {
  if (ShowVantelInterstitialNow()) return;
  if (AdmobInterstitialLoaded())
    ShowAdmobInterstitialNow();
  else if (FbInterstitialReady())
    FacebookAdHandler::instance->ShowFBInterstitial();
  else
    Log::Info("------ No ads to show");
}

// After a failure only AdMob and Facebook are tried, not Vantel again, so a network that keeps
// failing cannot loop through this callback.
void AllAdsHandler::AdCallbackhandler(VantelAds::ShowResult result) {
  IsVantelAdRequested = false;
  if (result == VantelAds::ShowResult::Failed) {
    if (AdmobInterstitialLoaded())
      ShowAdmobInterstitialNow();
    else if (FbInterstitialReady())
      FacebookAdHandler::instance->ShowFBInterstitial();
  } else {
    Log::Info(result == VantelAds::ShowResult::Skipped ? "------ Vantel interstitial skipped"
                                                       : "------ Vantel interstitial finished");
  }
}

// FacebookAdHandler calls this when its own interstitial cannot be shown. Facebook is therefore
// left out of the choices, or the two handlers could call each other without end.
void AllAdsHandler::ShowOtherInterstitialAd() {
  if (AdmobInterstitialLoaded())
    ShowAdmobInterstitialNow();
  else if (IsEnableVantelInterstital)
    ShowVantelInterstitialNow();
  else
    Log::Info("------ No ads to show");
}

void AllAdsHandler::ShowGameAd() {
  AdManager* m = AdManager::instance.Get();
  const int index =
      GameAdController::Instance ? GameAdController::Instance->CurrentGameAdIndex : (m ? m->GameAdIndex : 0);
  // Indexes count from 0 but the stored keys count from 1, so index 0 reads "GameVideoFileName_1".
  const std::string name = PlayerPrefs::GetString("GameVideoFileName_" + std::to_string(index + 1), "");
  const auto path = DataFolder::FileFor(name);
  Log::Info("ShowGameAd Path=" + path.string());
  // With an error code, exists() reports a file system error as false instead of throwing, and the
  // method moves on to the network ads.
  std::error_code ec;
  if (!path.empty() && std::filesystem::exists(path, ec) && VideoController::_instance) {
    VideoController::_instance->Start_VideoClip(path.string());
    // Reached only once a video has been started; when the file is absent the index is left alone.
    if (m) m->setNextGameAdIndex();
    return;
  }
  if (AdmobInterstitialLoaded())
    ShowAdmobInterstitialNow();
  else if (IsEnableVantelInterstital)
    ShowVantelInterstitialNow();
  else if (FbInterstitialReady())
    FacebookAdHandler::instance->ShowFBInterstitial();
}

// --- rewarded videos ------------------------------------------------------------------------
void AllAdsHandler::RequestAdmobRewardBasedVideo() {
  // The flag is set when a load is requested, not when it completes, so it also blocks a second
  // request while the first is still loading.
  if (IsRequestedAdmobRewardBasedVideo) {
    Log::Info("---- Request Admob Reward based video alreay loaded so returing");
    return;
  }
  if (!AdmobRewardBasedVideo) return;
  IsRequestedAdmobRewardBasedVideo = true;
  AdmobRewardBasedVideo->LoadAd(CreateAdRequest(), AdmobRewardID);
}

void AllAdsHandler::HandleRewardBasedVideoLoaded() { Log::Info("---- Admob rewarded video loaded"); }

void AllAdsHandler::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Log::Info("---- Admob rewarded video failed to load: " + message);
  // Must be cleared before the retry below, or RequestAdmobRewardBasedVideo would return at its
  // guard.
  IsRequestedAdmobRewardBasedVideo = false;
  // Allows one retry: the first failure moves the count from 0 to 1 and loads again, the second
  // stops. A reward or a close sets it back to 0.
  if (RequestCount == 0) {
    RequestCount = 1;
    RequestAdmobRewardBasedVideo();
  }
}

// Opening and starting both clear the mark, so a reward left from an earlier video cannot be
// credited to this one.
void AllAdsHandler::HandleRewardBasedVideoOpened() { IsVideoRewarded = false; }
void AllAdsHandler::HandleRewardBasedVideoStarted() { IsVideoRewarded = false; }

void AllAdsHandler::HandleRewardBasedVideoRewarded(double amount, const std::string& type) {
  Log::Info("---- Admob rewarded " + std::to_string(amount) + " " + type);
  // The reward is only noted here; the manager hears of it when the video closes.
  IsVideoRewarded = true;
  RequestCount = 0;
  RequestAdmobRewardBasedVideo();
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
}

void AllAdsHandler::HandleRewardBasedVideoClosed() {
  const bool rewarded = IsVideoRewarded;
  RequestCount = 0;
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  // The request flags are already clear at this point, so a rewarded video that the manager starts
  // from this call is not turned away.
  if (AdManager* m = AdManager::instance.Get()) m->VideoWatchedSuccessfully(rewarded);
  IsVideoRewarded = false;
  RequestAdmobRewardBasedVideo();
}

void AllAdsHandler::HandleRewardBasedVideoLeftApplication() {
  Log::Info("---- Admob rewarded video left the application");
}

// The caller must have checked that the video exists and is loaded.
void AllAdsHandler::ShowAdmobRewardedNow() {
  IsRewardVideoRequested = true;
  AdmobRewardBasedVideo->Show();
  MarkOnce("Admob_Reward");
}

// Returns false while any rewarded video is under way. Readiness of the placement is not tested
// here.
bool AllAdsHandler::ShowVantelRewardedNow() {
  if (IsRewardVideoRequested || IsVantelVideoRequested) return false;
  IsVantelVideoRequested = true;
  IsRewardVideoRequested = true;
  Ref<AllAdsHandler> self(this);
  VantelAds::Show(VantelPlacementId, [self](VantelAds::ShowResult r) {
    if (auto* h = self.Get()) h->VideoAdCallbackhandler(r);
  });
  return true;
}

// Preference runs AdMob, Vantel, Facebook. The player gets a message only if none of the three is
// ready.
void AllAdsHandler::ShowAdmobRewardBasedVideo() {
  if (IsRewardVideoRequested) {
    Log::Info("-------- ShowAdmobRewardBasedVideo is returning ISRewardVideoRequested true");
    return;
  }
  if (AdmobRewardBasedVideo && AdmobRewardBasedVideo->IsLoaded())
    ShowAdmobRewardedNow();
  else if (IsEnableVantelReward && VantelAds::IsReady(VantelPlacementId))
    ShowVantelRewardedNow();
  else if (FbRewardReady())
    FacebookAdHandler::instance->ShowFBRewardBasedVideo();
  else
    Toast("--------- Video not ready to display");
}

void AllAdsHandler::ShowVantelRewardedVideoAd() {
  if (IsRewardVideoRequested || IsVantelVideoRequested) return;
  ShowVantelRewardedNow();
}

void AllAdsHandler::VideoAdCallbackhandler(VantelAds::ShowResult result) {
  // Both flags are cleared before the switch because the Failed case may call
  // ShowFBRewardBasedVideo, which returns at once while IsRewardVideoRequested is set.
  IsVantelVideoRequested = false;
  IsRewardVideoRequested = false;
  AdManager* m = AdManager::instance.Get();
  switch (result) {
    case VantelAds::ShowResult::Skipped:
      if (m) m->VideoWatchedSuccessfully(false);
      break;
    case VantelAds::ShowResult::Finished:
      if (m) m->VideoWatchedSuccessfully(true);
      break;
    case VantelAds::ShowResult::Failed:
      // A failure is not reported to the manager as an unwatched video; a replacement is tried
      // first, and its own closing event makes the report.
      if (AdmobRewardBasedVideo && AdmobRewardBasedVideo->IsLoaded())
        ShowAdmobRewardedNow();
      else if (FbRewardReady())
        FacebookAdHandler::instance->ShowFBRewardBasedVideo();
      else
        Toast("Video not ready to display");
      break;
  }
}

// The fallback for ShowFBRewardBasedVideo, so Facebook is not among the choices here and the two
// cannot call each other in a circle.
void AllAdsHandler::ShowOtherRewardedAd() {
  if (AdmobRewardBasedVideo && AdmobRewardBasedVideo->IsLoaded())
    ShowAdmobRewardedNow();
  else if (IsEnableVantelReward && VantelAds::IsReady(VantelPlacementId))
    ShowVantelRewardedNow();
  else
    Toast("Video not ready to display");
}

}  // namespace fr
