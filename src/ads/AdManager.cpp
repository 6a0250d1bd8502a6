// The ad manager's own life and its rotations: the config server, creation and start (the
// splash, the first scene, the menu scene), the rotation positions of game and menu ads, and what
// each page's report starts (menu ads, videos, analytics). Showing interstitials and rewarded
// videos is in AdManagerVideos.cpp; the rate and share prompts and the social links in
// AdManagerPrompts.cpp.
#include "ads/AdManager.h"

#include <algorithm>

#include "ads/AllAdsHandler.h"
#include "ads/MenuAdPageHandler.h"
#include "ads/MoreGamesHandler.h"
#include "ads/XMLLoadHandler.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Analytics.h"
#include "platform/services/Application.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoPlayer.h"
#include "progress/GameHooks.h"
#include "progress/SettingsPageHandler.h"
#include "progress/StaticVariables.h"

namespace fr {

namespace {
// Empty means no override. Otherwise it ends in a slash, so Awake can append the configuration
// file name directly.
std::string serverOverride;

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Has two uses in Awake: it is appended to an override, and searched for in AllCommonUrl to find
// where the server's base ends.
const char* kConfigFile = "ads2018/allcomman.xml";
}  // namespace

// Call this before the manager wakes: Awake reads the value once to build its addresses, so a
// later call leaves an existing manager's addresses unchanged.
void AdManager::OverrideConfigServer(const std::string& baseUrl) {
  serverOverride = baseUrl;
  if (!serverOverride.empty() && serverOverride.back() != '/') serverOverride += '/';
}
const std::string& AdManager::configServerOverride() { return serverOverride; }

// The category's integer value indexes the table unchecked, so the names must stay in the order of
// GameCategory and a new category needs its entry here. Value 4, for example, gives
// "ads2018/Casual.xml".
std::string AdManager::MenuAdFileFor(GameCategory category) {
  static const char* files[] = {"Driving", "Simulation", "Action", "Racing",
                                "Casual",  "Tapping",    "Match3", "Innovative"};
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
    // The hook is static and can be called after the manager is gone, so it holds a Ref and tests
    // it at each call.
    if (AdManager* m = self.Get()) m->Privacypolicybuttonfunction();
  };
  // -1 means no picture has been chosen yet: ShowMenuAdOn refuses it, and SetCurrentMenuAdIndex
  // steps from it to index 0.
  CurrentMenuAdIndex = -1;
  IsMoreGamesOn = 0;
  Sessionpopupopened = false;
  // Makes a full AdDelay already past at time zero: with a delay of 30, the last ad counts as
  // shown at -30.
  LastAdShownTime = -float(AdDelay);
  if (!serverOverride.empty()) AllCommonUrl = serverOverride + kConfigFile;
  // The menu-ad documents sit beside the main one on the same server.
  std::string base = AllCommonUrl;
  // An address "base/ads2018/allcomman.xml" is cut to "base/", and the category file, which brings
  // its own "ads2018/", is appended. An address with another file name is cut just after its last
  // slash instead.
  const size_t at = base.find(kConfigFile);
  if (at != std::string::npos)
    base.resize(at);
  else if (const size_t slash = base.rfind('/'); slash != std::string::npos)
    base.resize(slash + 1);
  MenuAdUrl = base + MenuAdFileFor(Game_Category);
  StartCoroutine(PlaySplash());
  Application::KeepScreenOn(true);
  Ref<AdManager> self(this);
  SceneManager::AddLoadedListener([self](const std::string& name) {
    AdManager* m = self.Get();
    // Index 1 is the scene OpenMenuScene loads, so the loading picture goes away only once the
    // menu is there.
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
  // The player may be destroyed while the routine is suspended, so from here on only the Ref is
  // used, never the raw pointer. A vanished player also ends the wait below.
  Ref<VideoPlayer> p(player);
  co_await NextFrame();
  co_await Until([p] { return !p.Get() || !p.Get()->isPlaying(); });
  if (VideoPlayer* done = p.Get()) done->gameObject().SetActive(false);
}

void AdManager::OnDestroy() {
  // A copy that stepped aside in Awake is destroyed too; without this test it would clear the
  // running manager's instance and privacy hook.
  if (instance.Get() != this) return;
  instance.Reset();
  SettingsPageHandler::onPrivacyPolicy = nullptr;
}

void AdManager::Start() {
  if (instance != this) return;
  if (GameObject* l = Loading.Get()) l->SetActive(true);
  LoadFirstScene();
  // A missing key reads as 0, so the first run is session 1.
  SessionCount = PlayerPrefs::GetInt("SessionCount", 0) + 1;
  PlayerPrefs::SetInt("SessionCount", SessionCount);
  StaticVariables::KeepLevelsInRange();  // the saved progress, as the game starts
  gameObject().name = "AdManager";
  // False resets the rotations but leaves out InitAdTypes, which is run only when the
  // configuration data has arrived.
  SetInitialAdIndex(false);
  DailyRewardStartFromSessionCount = 2;
  PlayServicesStartFrom = 2;
  if (AllAdsHandler::instance) AllAdsHandler::instance->IsFBAdsOn = 0;
  if (GameObject* canvas = Canvasobj.Get()) {
    Allpopups.clear();
    const auto& kids = canvas->children();
    // Takes every child but the last three. Adding 3 to i, rather than subtracting it from the
    // unsigned size, keeps a canvas with fewer than three children from wrapping round: five
    // children give two popups, two give none.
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
    // When the welcome page opens, the start stops here with the loading picture hidden, and no
    // menu load is scheduled from this method.
    if (GameHooks::OpenWelcomePage.TryCall()) return;
    // A first scene without its welcome page must still reach the menu.
    Log::Info("------ no welcome page in the scene; going on");
  }
  if (IsMenuLoaded) return;
  if (GameObject* l = Loading.Get()) l->SetActive(true);
  const XMLLoadHandler* loader = XMLLoadHandler::Instance.Get();
  const bool read = loader && loader->IsXmlDataLoaded;
  float wait = 0;
  // There is no wait when the configuration is read and the menu slot is 0, or when the first menu
  // picture is already there. Otherwise the menu is held back four seconds to give the picture
  // time to arrive.
  if (!read || MenuAdInPages[0] != 0) {
    const bool haveFirst = MenuAdPageHandler::instance && MenuAdPageHandler::instance->menuAdPicture;
    wait = haveFirst ? 0.0f : 4.0f;
  }
  StartCoroutine(OpenMenuScene(wait, false));
}

Routine AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
  co_await Seconds(waitTime);
  // Several of these routines may be waiting at once. The first to finish sets the flag before
  // loading, and the rest stop here, so the menu is loaded once.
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
    // These flags are a snapshot of the rotation lists, so call this method again after the lists
    // change.
    l->IsEnableVantelInterstital = Contains(RotationAdsList, AdNetworkCode::Vantel);
    l->IsEnableVantelReward = Contains(RotationVideoAdsList, AdNetworkCode::Vantel);
    if (IsGotXmlData) l->InitAdTypes();
  }
}

void AdManager::AdvanceRotation(int& position, size_t size) {
  ++position;
  // With three entries the position runs 0, 1, 2, 0. An empty list also gives 0, so callers must
  // check the size before indexing.
  if (position >= int(size)) position = 0;
}

void AdManager::setNextGameAdIndex() { AdvanceRotation(GameAdIndex, GameAdsVidoLinkList.size()); }

void AdManager::SetCurrentMenuAdIndex() {
  const size_t n = MenuAdTextures.size();
  // Also returns for an empty list, which keeps the modulo below from dividing by zero.
  if (std::none_of(MenuAdTextures.begin(), MenuAdTextures.end(), [](const auto& t) { return bool(t); })) return;
  int i = CurrentMenuAdIndex;
  // Takes the next filled slot after the current one, wrapping round. With slots 0 and 3 of four
  // filled and 0 current, it passes 1 and 2 and stops at 3. If only the current slot is filled,
  // the n-th step comes back to it.
  for (size_t step = 0; step < n; ++step) {
    i = (i + 1) % int(n);
    if (MenuAdTextures[size_t(i)]) break;
    Log::Info("MenuAdTexture null");
  }
  CurrentMenuAdIndex = i;
}

// --- page reports ---------------------------------------------------------------------------
void AdManager::Mark(const std::string& key) {
  // Written only the first time, so an existing value under the key is kept.
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 1);
}

// Each early return leaves openedFlag alone, so a later report of the page can still open the ad.
// With onlyOnceByConfig false the flag is set at the first showing; with true, only if
// IsMenuAdOnlyOnce is 1, and otherwise the ad opens at each report.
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

// An ad slot is on when AdInPages[i] holds i + 1, as in [1] == 2 or [5] == 6. Cases leave by
// break, not return, so that ReportAnalytics still runs.
void AdManager::RunActions(PageType CurrentPage, int LvlNo, int) {
  switch (CurrentPage) {
    case PageType::Menu:
      ShowMenuAdOn(0, IsMenuAdOpenedInMenu, true);
      // Requests ahead for the level selection and upgrade pages, whose cases below show an ad
      // under these same two conditions.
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
      // One request serves whichever of the LC, PreLF and LF reports may show an ad when the level
      // ends.
      if (AdInPages[3] == 4 || AdInPages[4] == 5 || AdInPages[5] == 6) Invoke("RequestAd", AdCallDelay);
      // Levels up to 9 get their own key, such as "9_Start"; from 10 on they share "StartEvent".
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
  // Pages without a level event stop here. LCPage and LFPage are among them, so a level end is
  // logged by LC or LF alone.
  if (!what) return;
  Analytics::LogEvent(Analytics::EventLevelStart, {{Analytics::ParameterLevelName, "Level" + std::to_string(LvlNo)},
                                                   {Analytics::ParameterContentType, what}});
}

}  // namespace fr
