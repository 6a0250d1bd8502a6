// The ad manager's rules on the game clock: interstitial timing and rotation, the rewarded-video
// callback contract over the desktop ad networks, the first-time markers and the level events.
#include <gtest/gtest.h>

#include <fstream>

#include "AdsWorld.h"
#include "platform/content/Resources.h"
#include "platform/core/Time.h"
#include "platform/services/Analytics.h"
#include "platform/services/WebViewActivity.h"

using namespace fr;
using namespace fr::test;

TEST(AdManagerInterstitials, StartDelayIntervalAndTheEmptyFirstSlot) {
  AdsWorld w("", false);
  AdManager& m = *w.manager;
  w.engine->RunFrames(1);
  ASSERT_EQ(m.SessionCount, 1);

  // Session 1, before AdStartdelay (60 s): nothing happens at all.
  m.ShowAd();
  EXPECT_EQ(m.AdIndexAtRAdsList, 0);
  EXPECT_FALSE(Log::Contains("Ads Not Activated"));

  // The built-in rotation 1, 2, 3: slot 0 shows nothing but still starts the interval.
  w.engine->RunSeconds(60);
  m.ShowAd();
  EXPECT_EQ(Log::Count("----------- Ads Not Activated"), 1);
  EXPECT_EQ(m.AdIndexAtRAdsList, 1);
  EXPECT_NEAR(m.LastAdShownTime, Time::time, 1e-3);
  EXPECT_EQ(TestAdSystem::Showing(), nullptr);

  // 30 s later with AdDelay 90: the second call waits and changes nothing.
  w.engine->RunSeconds(30);
  m.ShowAd();
  EXPECT_TRUE(Log::Contains("------- Wait for addelay or Ads Not Activated"));
  EXPECT_EQ(m.AdIndexAtRAdsList, 1);
}

TEST(AdManagerInterstitials, RequestHalfwayThroughTheIntervalLoadsAfterHalfTheRest) {
  AdsWorld w("", false);
  AdManager& m = *w.manager;
  w.engine->RunFrames(1);
  w.engine->RunSeconds(60);
  m.ShowAd();                         // slot 0 (code 1): the interval starts now
  ASSERT_EQ(m.AdIndexAtRAdsList, 1);  // next: AdMob
  w.engine->RunSeconds(50);
  m.RequestAd();  // 40 s left: the load comes 20 s later
  EXPECT_TRUE(m.IsInvoking("RequestAdWithDelay"));
  w.engine->RunSeconds(19.8f);
  EXPECT_EQ(w.ads->AdmobInterstitial, nullptr);
  w.engine->RunSeconds(0.4f);
  ASSERT_NE(w.ads->AdmobInterstitial, nullptr);
  w.engine->RunSeconds(1);
  EXPECT_TRUE(w.ads->AdmobInterstitial->IsLoaded());
}

TEST(AdManagerInterstitials, FallsBackToVantelWhenAdMobHasNothing) {
  AdsWorld w("", false);
  AdManager& m = *w.manager;
  m.RotationAdsList = {2, 3};
  w.engine->RunFrames(1);
  m.SetInitialAdIndex(true);  // Vantel is in the rotation: it starts and loads by itself
  w.engine->RunSeconds(61);
  m.ShowAd();
  ASSERT_NE(TestAdSystem::Showing(), nullptr);
  EXPECT_EQ(TestAdSystem::Showing()->network(), "Vantel");
}

// An AdMob slot whose load failed: the Audience Network is loaded in its place when it is in the
// rotation, and the AdMob slot shows it; without it in the rotation nothing is loaded or shown.
TEST(AdManagerInterstitials, AdMobFailingToLoadCrossLoadsTheAudienceNetworkWhichShowsInItsPlace) {
  struct Case {
    const char* name;
    std::vector<int> rotation;
    bool audienceLoaded;
  };
  for (const Case& c : {Case{"Audience Network in the rotation", {2, 4}, true}, Case{"AdMob alone", {2}, false}}) {
    SCOPED_TRACE(c.name);
    AdsWorld w("", false);
    AdManager& m = *w.manager;
    m.RotationAdsList = c.rotation;
    w.engine->RunFrames(1);
    TestAdSystem::Behaviour("AdMob", AdKind::Interstitial).fill = false;
    w.engine->RunSeconds(91);  // past the start delay and the first interval
    m.RequestAd();
    w.engine->RunSeconds(2);
    EXPECT_TRUE(Log::Contains("------ Admob interstitial failed to load"));
    EXPECT_EQ(w.fb->IsInterstitialLoaded, c.audienceLoaded);
    m.ShowAd();  // the AdMob slot
    w.engine->RunFrames(1);
    const TestAdSlot* shown = TestAdSystem::Showing();
    EXPECT_EQ(shown ? shown->network() : "nothing", c.audienceLoaded ? "AudienceNetwork" : "nothing");
  }
}

namespace {
struct RewardCase {
  const char* name;
  std::vector<int> rotation;
  std::string network;
  float closeAfter;  // below 0: watched to the end
  bool fill;
  int expectedCalls;
  bool expectedReward;
  int secondTapCalls = 0;  // the second tap's callback (runs only when the first showed nothing)
};
}  // namespace

TEST(AdManagerRewarded, CallbackRunsOnceWithTheOutcomeAndNeverWithoutAVideo) {
  const std::vector<RewardCase> cases = {
      {"AdMob watched", {2}, "AdMob", -1, true, 1, true},
      {"AdMob closed early", {2}, "AdMob", 1, true, 1, false},
      {"AdMob no fill", {2}, "AdMob", -1, false, 0, false},
      {"Vantel watched", {3}, "Vantel", -1, true, 1, true},
      {"Vantel skipped", {3}, "Vantel", 1, true, 1, false},
      {"Audience Network closed early counts", {4}, "AudienceNetwork", 1, true, 1, true},
      {"built-in rotation: the first tap passes 'none' over and gets AdMob", {1, 2, 3}, "AdMob", -1, true, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld w("", false);
    AdManager& m = *w.manager;
    TestAdBehaviour& b = TestAdSystem::Behaviour(c.network, AdKind::Rewarded);
    b.fill = c.fill;
    b.closeAfter = c.closeAfter;
    b.length = 3;
    w.engine->RunFrames(1);
    m.RotationVideoAdsList = c.rotation;
    m.SetInitialAdIndex(true);
    m.RequestRewardVideo();
    w.engine->RunSeconds(1.5f);

    int calls = 0, otherCalls = 0;
    bool reward = false;
    m.ShowRewardVideoWithCallback([&](bool r) {
      ++calls;
      reward = r;
    });
    // A second tap while the video shows does nothing.
    m.ShowRewardVideoWithCallback([&](bool) { ++otherCalls; });
    w.engine->RunSeconds(6);
    EXPECT_EQ(calls, c.expectedCalls);
    EXPECT_EQ(otherCalls, c.secondTapCalls);
    if (c.expectedCalls) {
      EXPECT_EQ(reward, c.expectedReward);
    }
    EXPECT_FALSE(w.ads->IsRewardVideoRequested);
    EXPECT_EQ(TestAdSystem::Showing(), nullptr);
  }
}

TEST(AdManagerRewarded, NoVideoShowsTheToastAndKeepsTheCallbackForLater) {
  AdsWorld w("", false);
  AdManager& m = *w.manager;
  TestAdSystem::Behaviour("AdMob", AdKind::Rewarded).fill = false;
  w.engine->RunFrames(1);
  m.RotationVideoAdsList = {2};
  m.RequestRewardVideo();
  w.engine->RunSeconds(2);
  int calls = 0;
  m.ShowRewardVideoWithCallback([&](bool) { ++calls; });
  EXPECT_EQ(WebViewActivity::CurrentToast(), "--------- Video not ready to display");
  EXPECT_TRUE(bool(m.RewardSuccessEvent));
  w.engine->RunSeconds(3);
  EXPECT_EQ(calls, 0);
}

TEST(AdManagerRewarded, PlainFormPaysCoinsOnlyWhenRewarded) {
  AdsWorld w("", false);
  AdManager& m = *w.manager;
  TestAdSystem::Behaviour("AdMob", AdKind::Rewarded).length = 2;
  w.engine->RunFrames(1);
  m.RotationVideoAdsList = {2};
  m.RequestRewardVideo();
  w.engine->RunSeconds(1);
  const int before = PlayerPrefs::GetInt("STORECOINS", 0);
  m.ShowRewardVideo(250, RewardType::Coins);
  w.engine->RunSeconds(4);
  EXPECT_EQ(PlayerPrefs::GetInt("STORECOINS", 0), before + 250);
  EXPECT_EQ(PlayerPrefs::GetInt("Admob_Reward", 0), 1);
}

TEST(AdManagerPages, FirstTimeMarkersAndLevelEventsForLevelsOneToEleven) {
  AdsWorld w("", false);
  AdManager& m = *w.manager;
  w.engine->RunFrames(1);
  for (int level = 1; level <= 11; ++level) {
    m.RunActions(PageType::InGame, level, 0);
    m.RunActions(PageType::LCPage, level, 0);
    m.RunActions(PageType::LC, level, 0);
  }
  m.RunActions(PageType::LFPage, 3, 0);
  m.RunActions(PageType::LF, 3, 0);
  for (int level = 1; level <= 9; ++level) {
    EXPECT_EQ(PlayerPrefs::GetInt(std::to_string(level) + "_Start", 0), 1) << level;
    EXPECT_EQ(PlayerPrefs::GetInt(std::to_string(level) + "_Complete", 0), 1) << level;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("StartEvent", 0), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("CompleteEvent", 0), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("10_Start"));
  EXPECT_FALSE(PlayerPrefs::HasKey("11_Complete"));
  EXPECT_EQ(PlayerPrefs::GetInt("3_Fail", 0), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("FailEvent"));
  EXPECT_EQ(m.CurrentPageName, "Fail");

  std::ifstream in(Analytics::LogFile());
  std::vector<std::string> events;
  for (std::string line; std::getline(in, line);)
    if (line.find("\"event\":\"level_start\"") != std::string::npos) events.push_back(line);
  ASSERT_EQ(events.size(), 23u);  // a start and a complete per level, and one fail
  EXPECT_NE(events[0].find("\"level_name\":\"Level1\""), std::string::npos);
  EXPECT_NE(events[0].find("\"content_type\":\"Level Start\""), std::string::npos);
  EXPECT_NE(events[21].find("\"level_name\":\"Level11\""), std::string::npos);
  EXPECT_NE(events[21].find("\"content_type\":\"Level Complete\""), std::string::npos);
  EXPECT_NE(events[22].find("\"content_type\":\"Level Fail\""), std::string::npos);
}

TEST(AdManagerPages, RatePromptCallbackRunsAtOnceWithoutNetwork) {
  AdsWorld w("", false);
  AdManager& m = *w.manager;
  // The real prompt is in the scene, so only the missing network keeps it shut.
  GameObject* pop = w.engine->Instantiate(Resources::LoadOrThrow("UI/RatePopUp"));
  w.engine->RunFrames(1);
  m.RatingPopInLevels = {3};
  Net::SetReachabilityOverride(NetworkReachability::NotReachable);
  int calls = 0;
  m.ShowRatePopWithCallback(3, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  m.RatePopupCheckDone();
  EXPECT_EQ(calls, 1);
  w.engine->RunSeconds(1.5f);
  EXPECT_FALSE(pop->activeSelf());
}

TEST(AdManagerStartUp, WithoutConfigurationTheMenuOpensAfterFourSecondsAndTheManagerStays) {
  AdsWorld w("", false);
  w.engine->RunSeconds(3.9f);
  EXPECT_NE(SceneManager::ActiveSceneIndex(), 1);
  w.engine->RunSeconds(0.2f);
  w.engine->RunFrames(2);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  EXPECT_EQ(AdManager::instance, w.manager);
  EXPECT_TRUE(w.manager->IsMenuLoaded);
}

TEST(AdManagerStartUp, FirstRunWithoutAWelcomePageStillReachesTheMenu) {
  AdsWorld w("", false, /*welcomeDone=*/false);
  w.engine->RunSeconds(5);
  // No welcome page exists in this scene, so the start goes on to the menu.
  EXPECT_TRUE(Log::Contains("no welcome page in the scene"));
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
}
