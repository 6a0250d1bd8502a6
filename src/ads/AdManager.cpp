#include "ads/AdManager.h"

#include <algorithm>

#include "ads/AllAdsHandler.h"
#include "ads/FacebookAdHandler.h"
#include "ads/MenuAdPageHandler.h"
#include "ads/MoreGamesHandler.h"
#include "ads/SocialBtnsController.h"
#include "ads/VideoController.h"
#include "ads/WebViewController.h"
#include "ads/XMLLoadHandler.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/net/Net.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Analytics.h"
#include "platform/services/Application.h"
#include "platform/services/WebViewActivity.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoPlayer.h"
#include "progress/GameHooks.h"
#include "progress/SettingsPageHandler.h"
#include "progress/StaticVariables.h"

namespace fr {

namespace {
std::string serverOverride;

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

const char* kConfigFile = "ads2018/allcomman.xml";
}  // namespace

void AdManager::OverrideConfigServer(const std::string& baseUrl) {
  serverOverride = baseUrl;
  if (!serverOverride.empty() && serverOverride.back() != '/') serverOverride += '/';
}
const std::string& AdManager::configServerOverride() { return serverOverride; }

std::string AdManager::MenuAdFileFor(GameCategory category) {
  static const char* files[] = {"Driving", "Simulation", "Action", "Racing", "Casual", "Tapping", "Match3", "Innovative"};
  return std::string("ads2018/") + files[int(category)] + ".xml";
}

// --- creation and start ---------------------------------------------------------------------
void AdManager::Awake() {
  if (instance && instance != this) {
    // One manager per run: a second first-scene load brings a copy that steps aside. It is
    // switched off at once, so the loaders beside it never wake and never take the place of
    // the running ones.
    gameObject().SetActive(false);
    Engine::Get().Destroy(&gameObject());
    return;
  }
  instance = this;
  if (!gameObject().parent()) gameObject().DontDestroyOnLoad();
  // The settings page's privacy-policy control opens this manager's address while it exists.
  SettingsPageHandler::onPrivacyPolicy = [self = Ref<AdManager>(this)] {
    if (AdManager* m = self.Get()) m->Privacypolicybuttonfunction();
  };
  CurrentMenuAdIndex = -1;
  IsMoreGamesOn = 0;
  Sessionpopupopened = false;
  LastAdShownTime = -float(AdDelay);
  if (!serverOverride.empty()) AllCommonUrl = serverOverride + kConfigFile;
  // The menu-ad documents sit beside the main one on the same server.
  std::string base = AllCommonUrl;
  const size_t at = base.find(kConfigFile);
  if (at != std::string::npos) base.resize(at);
  else if (const size_t slash = base.rfind('/'); slash != std::string::npos) base.resize(slash + 1);
  MenuAdUrl = base + MenuAdFileFor(Game_Category);
  StartCoroutine(PlaySplash());
  Application::KeepScreenOn(true);
  Ref<AdManager> self(this);
  SceneManager::AddLoadedListener([self](const std::string& name) {
    AdManager* m = self.Get();
    if (!m || SceneManager::IndexOf(name) != 1) return;
    if (GameObject* l = m->Loading.Get()) l->SetActive(false);
  });
}

Routine AdManager::PlaySplash() {
  VideoPlayer* player = SplashVideo.Get();
  if (!player) co_return;
  Log::Info("splash video SplashVideo.mp4");
  player->url = (ContentPaths::Root() / "videos" / "SplashVideo.mp4").string();
  player->isLooping = false;
  player->Play();
  if (auto* picture = player->gameObject().GetComponent<RawImage>()) picture->texture = player->texture();
  Ref<VideoPlayer> p(player);
  co_await NextFrame();
  co_await Until([p] { return !p.Get() || !p.Get()->isPlaying(); });
  if (VideoPlayer* done = p.Get()) done->gameObject().SetActive(false);
}

void AdManager::OnDestroy() {
  if (instance.Get() != this) return;
  instance.Reset();
  SettingsPageHandler::onPrivacyPolicy = nullptr;
}

void AdManager::Start() {
  if (instance != this) return;
  if (GameObject* l = Loading.Get()) l->SetActive(true);
  LoadFirstScene();
  SessionCount = PlayerPrefs::GetInt("SessionCount", 0) + 1;
  PlayerPrefs::SetInt("SessionCount", SessionCount);
  StaticVariables::KeepLevelsInRange();  // the saved progress, as the game starts
  gameObject().name = "AdManager";
  SetInitialAdIndex(false);
  DailyRewardStartFromSessionCount = 2;
  PlayServicesStartFrom = 2;
  if (AllAdsHandler::instance) AllAdsHandler::instance->IsFBAdsOn = 0;
  if (GameObject* canvas = Canvasobj.Get()) {
    Allpopups.clear();
    const auto& kids = canvas->children();
    for (size_t i = 0; i + 3 < kids.size(); ++i) Allpopups.emplace_back(kids[i].get());
  }
  // Analytics set-up.
  if (Analytics::CheckDependencies()) {
    Analytics::SetAnalyticsCollectionEnabled(true);
    Analytics::SetUserProperty(Analytics::UserPropertySignUpMethod, "Google");
    Analytics::SetUserId(Application::productName() + "Android");
  } else {
    Log::Info("analytics dependencies not available");
  }
}

// --- start-up -----------------------------------------------------------------------------------
void AdManager::LoadFirstScene() {
  if (GameObject* l = Loading.Get()) l->SetActive(false);
  if (!PlayerPrefs::HasKey("IsGotWelcomeGift")) {
    if (GameHooks::OpenWelcomePage.TryCall()) return;
    // A first scene without its welcome page must still reach the menu.
    Log::Info("------ no welcome page in the scene; going on");
  }
  if (IsMenuLoaded) return;
  if (GameObject* l = Loading.Get()) l->SetActive(true);
  const XMLLoadHandler* loader = XMLLoadHandler::Instance.Get();
  const bool read = loader && loader->IsXmlDataLoaded;
  float wait = 0;
  if (!read || MenuAdInPages[0] != 0) {
    const bool haveFirst = MenuAdPageHandler::instance && MenuAdPageHandler::instance->menuAdPicture;
    wait = haveFirst ? 0.0f : 4.0f;
  }
  StartCoroutine(OpenMenuScene(wait, false));
}

Routine AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
  co_await Seconds(waitTime);
  if (IsMenuLoaded) co_return;
  IsMenuLoaded = true;
  Log::Info(std::string("------ open menu scene") + (IsFromXml ? " (from the configuration)" : ""));
  SceneManager::LoadScene(1);
}

void AdManager::SetInitialAdIndex(bool IsGotXmlData) {
  AdIndexAtRAdsList = 0;
  AdIndexAtVideoRAdsList = 0;
  GameAdIndex = 0;
  if (AllAdsHandler* l = AllAdsHandler::instance.Get()) {
    l->IsEnableVantelInterstital = Contains(RotationAdsList, AdNetworkCode::Vantel);
    l->IsEnableVantelReward = Contains(RotationVideoAdsList, AdNetworkCode::Vantel);
    if (IsGotXmlData) l->InitAdTypes();
  }
}

void AdManager::AdvanceRotation(int& position, size_t size) {
  ++position;
  if (position >= int(size)) position = 0;
}

void AdManager::setNextGameAdIndex() { AdvanceRotation(GameAdIndex, GameAdsVidoLinkList.size()); }

void AdManager::SetCurrentMenuAdIndex() {
  const size_t n = MenuAdTextures.size();
  if (std::none_of(MenuAdTextures.begin(), MenuAdTextures.end(), [](const auto& t) { return bool(t); })) return;
  int i = CurrentMenuAdIndex;
  for (size_t step = 0; step < n; ++step) {
    i = (i + 1) % int(n);
    if (MenuAdTextures[size_t(i)]) break;
    Log::Info("MenuAdTexture null");
  }
  CurrentMenuAdIndex = i;
}

// --- page reports ---------------------------------------------------------------------------
void AdManager::Mark(const std::string& key) {
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 1);
}

void AdManager::ShowMenuAdOn(int slot, bool& openedFlag, bool onlyOnceByConfig) {
  if (slot >= int(MenuAdInPages.size()) || MenuAdInPages[size_t(slot)] != 1) return;
  if (CurrentMenuAdIndex == -1 || MenuAdTextures.empty() || CurrentMenuAdIndex >= int(MenuAdTextures.size())) return;
  if (!MenuAdTextures[size_t(CurrentMenuAdIndex)] || openedFlag) return;
  MenuAdPageHandler* page = MenuAdPageHandler::instance.Get();
  if (!page) return;
  page->SetPicture(MenuAdTextures[size_t(CurrentMenuAdIndex)]);
  page->Open();
  if (!onlyOnceByConfig || IsMenuAdOnlyOnce == 1) openedFlag = true;
}

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int) {
  switch (CurrentPage) {
    case PageType::Menu:
      ShowMenuAdOn(0, IsMenuAdOpenedInMenu, true);
      if (AdInPages[1] == 2 || AdInPages[2] == 3) RequestAd();
      RequestRewardVideo();
      Mark("MenuEvent");
      break;
    case PageType::LvlSelection:
      CurrentPageName = "LevelSelection";
      RequestRewardVideo();
      if (AdInPages[1] == 2) Invoke("ShowAd", LsAdDelay);
      ShowMenuAdOn(1, IsMenuAdOpenedInLvlSelection, true);
      Mark("LevelSelectionEvent");
      break;
    case PageType::Upgrade:
      RequestRewardVideo();
      if (AdInPages[2] == 3) Invoke("ShowAd", LsAdDelay);
      ShowMenuAdOn(2, IsMenuAdOpenedInUpgrade, true);
      Mark("UpgradeEvent");
      break;
    case PageType::InGame:
      RequestRewardVideo();
      if (AdInPages[3] == 4 || AdInPages[4] == 5 || AdInPages[5] == 6) Invoke("RequestAd", AdCallDelay);
      Mark(LvlNo > 9 ? std::string("StartEvent") : std::to_string(LvlNo) + "_Start");
      break;
    case PageType::LC:
      CurrentPageName = "Complete";
      AfterLevelPrompts(LvlNo);
      if (AdInPages[3] == 4) Invoke("ShowAd", LcAdDelay);
      HideLCMoreGames();  // the player leaves the complete page
      break;
    case PageType::LF:
      CurrentPageName = "Fail";
      if (AdInPages[5] == 6) Invoke("ShowAd", LfAdDelay);
      break;
    case PageType::PreLF:
      if (AdInPages[4] == 5) Invoke("ShowAd", PreLfAdDelay);
      break;
    case PageType::LCPage:
      CurrentPageName = "Complete";
      Mark(LvlNo <= 9 ? std::to_string(LvlNo) + "_Complete" : std::string("CompleteEvent"));
      ShowMenuAdOn(3, IsMenuAdOpenedInLC, false);
      // The complete page carries the more-games strip: each opening shows the next game.
      ShowLCMoreGames();
      break;
    case PageType::LFPage:
      CurrentPageName = "Fail";
      Mark(LvlNo <= 9 ? std::to_string(LvlNo) + "_Fail" : std::string("FailEvent"));
      ShowMenuAdOn(4, IsMenuAdOpenedInLF, false);
      break;
    default:
      break;
  }
  ReportAnalytics(CurrentPage, LvlNo);
}

void AdManager::ReportAnalytics(PageType page, int LvlNo) {
  const char* what = page == PageType::InGame ? "Level Start"
                     : page == PageType::LC   ? "Level Complete"
                     : page == PageType::LF   ? "Level Fail"
                                              : nullptr;
  if (!what) return;
  Analytics::LogEvent(Analytics::EventLevelStart, {{Analytics::ParameterLevelName, "Level" + std::to_string(LvlNo)},
                                                   {Analytics::ParameterContentType, what}});
}

// --- interstitials --------------------------------------------------------------------------
void AdManager::RequestAd() {
  if (!isWifi_OR_Data_Availble()) return;
  CancelInvoke("RequestAdWithDelay");
  const float due = LastAdShownTime + float(AdDelay);
  if (Time::time < due) Invoke("RequestAdWithDelay", (due - Time::time) * 0.5f);
  else RequestAdWithDelay();
}

void AdManager::RequestAdWithDelay() {
  const int session = PlayerPrefs::GetInt("SessionCount", 1);
  if (session < AdsStartFromSession) return;
  AllAdsHandler* loader = AllAdsHandler::instance.Get();
  if (loader) loader->RequestNextAdInFail = 0;
  if (AdIndexAtRAdsList < 0 || AdIndexAtRAdsList >= int(RotationAdsList.size())) return;
  switch (RotationAdsList[size_t(AdIndexAtRAdsList)]) {
    case AdNetworkCode::AdMob:
      if (loader) loader->RequestAdmobInterstitial();
      else Log::Info("Request Ad With Delay exception=no ad loader");
      break;
    case AdNetworkCode::AudienceNetwork:
      if (FacebookAdHandler::instance) FacebookAdHandler::instance->LoadFBInterstitial();
      else Log::Info("Request Ad With Delay exception=no Audience Network handler");
      break;
    case AdNetworkCode::GameVideo:
      if (!GameAdsVidoLinkList.empty() && VideoController::_instance) VideoController::_instance->LoadGameAd();
      break;
    default:
      break;
  }
}

void AdManager::ShowAd() {
  const int session = PlayerPrefs::GetInt("SessionCount", 1);
  if (session < AdsStartFromSession || (session == 1 && Time::time < float(AdStartdelay))) return;
  const bool valid = AdIndexAtRAdsList >= 0 && AdIndexAtRAdsList < int(RotationAdsList.size());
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
  LastAdShownTime = Time::time;
  AdvanceRotation(AdIndexAtRAdsList, RotationAdsList.size());
}

// --- rewarded videos ------------------------------------------------------------------------
void AdManager::RequestRewardVideo() {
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
  for (size_t tried = 0; tried < size; ++tried) {
    if (AdIndexAtVideoRAdsList >= int(size)) AdIndexAtVideoRAdsList = 0;
    const int code = RotationVideoAdsList[size_t(AdIndexAtVideoRAdsList)];
    AdvanceRotation(AdIndexAtVideoRAdsList, size);
    if (ShowRewardedFrom(code)) return;
  }
  Log::Info("-------- no network of the rewarded rotation can show a video");
  ShowToast("Video not ready to display");
}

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
    default:
      return false;
  }
}

void AdManager::ShowRewardVideo(int coins, RewardType type) {
  if (AllAdsHandler::instance && AllAdsHandler::instance->IsRewardVideoRequested) return;
  VideoRewardCoins = coins;
  VideoRewardType = type;
  RewardVideoCallback none;
  std::swap(none, RewardSuccessEvent);
  ShowRewardVideoWithCallback({});
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
  if (RewardSuccessEvent) {
    RewardVideoCallback cb = std::move(RewardSuccessEvent);
    RewardSuccessEvent = {};
    cb(isRewarded);
    return;
  }
  if (isRewarded && VideoRewardType == RewardType::Coins && VideoRewardCoins > 0) {
    PayCoins(VideoRewardCoins, RewardDescType::WatchVideo, RewardType::Coins);
    VideoRewardCoins = 0;
  }
}

void AdManager::PayCoins(int coins, RewardDescType desc, RewardType type) {
  if (coins < 0) {
    Log::Info("------ a reward of " + std::to_string(coins) + " coins is refused");
    return;
  }
  if (coinReward) {
    coinReward(coins, desc, type);
    return;
  }
  StaticVariables::StoreCoins += coins;
  Log::Info("------ paid " + std::to_string(coins) + " coins");
}

// --- prompts --------------------------------------------------------------------------------
bool AdManager::isWifi_OR_Data_Availble() const { return Net::IsReachable(); }

void AdManager::OpenPrompt(const Hook<void(float)>& openAfter) { openAfter(PopUpDelayTime); }

void AdManager::ShowRatePopWithCallback(int LvlNo, RatePopupCallback SuccessCallback) {
  RateSuccessEvent = std::move(SuccessCallback);
  const bool due = isWifi_OR_Data_Availble() && Contains(RatingPopInLevels, LvlNo) &&
                   PlayerPrefs::GetString("IsRated", "false") == "false" && IsAppReviewOn == 0;
  if (due && GameHooks::OpenRatePromptAfter.Bound()) {
    OpenPrompt(GameHooks::OpenRatePromptAfter);
    return;
  }
  RatePopupCheckDone();
}

void AdManager::RatePopupCheckDone() {
  if (!RateSuccessEvent) return;
  RatePopupCallback cb = std::move(RateSuccessEvent);
  RateSuccessEvent = {};
  cb();
}

void AdManager::CheckUpgradeUnlockPopup(int, UpgradeUnlockCallback SuccessCallback) {
  UpgradeSuccessEvent = std::move(SuccessCallback);
  UpgradeUnlockPopupCheckDone();
}

void AdManager::UpgradeUnlockPopupCheckDone() {
  if (!UpgradeSuccessEvent) return;
  UpgradeUnlockCallback cb = std::move(UpgradeSuccessEvent);
  UpgradeSuccessEvent = {};
  cb();
}

void AdManager::AfterLevelPrompts(int LvlNo) {
  const bool net = isWifi_OR_Data_Availble();
  if (IsAppReviewOn == 1 && net && Contains(RatingPopInLevels, LvlNo) &&
      PlayerPrefs::GetString("IsRated", "false") == "false") {
    OpenPrompt(GameHooks::OpenRatePromptAfter);
  } else if (net && Contains(SharingPopInLevels, LvlNo) && PlayerPrefs::GetString("IsFBShared", "false") == "false") {
    OpenPrompt(GameHooks::OpenSharePromptAfter);
  }
}

void AdManager::ShowRatePopUp() {
  GameHooks::OpenRatePrompt();
}
void AdManager::ShowSharePopUp() {
  GameHooks::OpenSharePrompt();
}

// --- social and links -----------------------------------------------------------------------
void AdManager::FacebookShare(int rewardCoins) {
  WebViewActivity::CallStatic("FBShare", {ShareUrl});
  if (rewardCoins > 0) StartCoroutine(AddCoinsWithDelay(2, rewardCoins, RewardDescType::Sharing));
}

void AdManager::ShareIT() { WebViewActivity::CallStatic("shareIt"); }

void AdManager::FBLike(int rewardCoins) {
  Application::OpenURL(FacebookPageUrl);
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
  if (WebViewController::instance) WebViewController::instance->ShowToastMsg(msg);
  else WebViewActivity::CallStatic("ShowToastMessage", {msg});
}

void AdManager::CloseAllactivepopups() {
  for (auto& p : Allpopups)
    if (GameObject* o = p.Get(); o && o->activeSelf()) {
      if (!GameHooks::CloseRatePromptOn.Ask(false, *o)) o->SetActive(false);
    }
}

bool AdManager::Checkanyactivepopupmethod() {
  if (!instance) return false;
  return std::any_of(instance->Allpopups.begin(), instance->Allpopups.end(),
                     [](const Ref<GameObject>& p) { return p.Get() && p.Get()->activeSelf(); });
}

void AdManager::GoToPush() { SceneManager::LoadScene("PushController"); }

}  // namespace fr
