// Levels 1 to 11 played by the autopilot in the real game scene with the ad manager present:
// the level controller's start report stores the first-time start markers ("1_Start" ..
// "9_Start", then "StartEvent" and never a key of the level number past 9) and every level
// start and every end page left by Next or Retry sends one level event to the analytics log.
#include <gtest/gtest.h>

#include <fstream>

#include "AdsWorld.h"
#include "level/LevelCompleteHandler.h"
#include "level/LevelFailHandler.h"
#include "platform/core/Random.h"
#include "platform/services/Analytics.h"
#include "play/LevelRunner.h"
#include "progress/StaticVariables.h"

using namespace fr;
using namespace fr::test;

TEST(LevelEventsPlay, LevelsOneToElevenLeaveTheirMarkersAndAnalyticsLines) {
  TempFolder temp;
  RegisterGameTypes();
  PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  DataFolder::Set(temp.data());
  Net::SetReachabilityOverride(NetworkReachability::NotReachable);  // no ads are fetched
  Random::InitState(1);
  std::vector<std::string> ends;
  for (int n = 1; n <= 11; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    SceneManager::Reset();
    StaticVariables::_iUnlockedLevel = n;
    StaticVariables::_iSelectedLevel = n;
    Engine engine;
    GameObject* root = engine.CreateObject("AdManager");
    AdManager* m = root->AddComponent<AdManager>();
    m->IsMenuLoaded = true;  // the run plays levels, not the menu
    LevelRunner::Options play;
    play.autopilot = 1;
    const LevelRunResult r = LevelRunner::Play(engine, play);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(AdManager::instance, m) << "the manager outlives the game scene's load";
    // Leave the end page as a player would: Next after a complete, Retry after a fail.
    if (r.outcome == LevelOutcome::Complete) {
      LevelCompleteHandler::Instance->NextBtnClick();
      ends.push_back("Level Complete");
    } else if (r.outcome == LevelOutcome::Fail) {
      LevelFailHandler::Instance->RetryBtnClick();
      ends.push_back("Level Fail");
    }
    engine.RunFrames(1);
  }
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(PlayerPrefs::GetInt(std::to_string(n) + "_Start", 0), 1) << n;
  EXPECT_EQ(PlayerPrefs::GetInt("StartEvent", 0), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("10_Start"));
  EXPECT_FALSE(PlayerPrefs::HasKey("11_Start"));

  std::ifstream in(Analytics::LogFile());
  std::vector<std::string> starts, pageEnds;
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"event\":\"level_start\"") == std::string::npos) continue;
    if (line.find("\"content_type\":\"Level Start\"") != std::string::npos)
      starts.push_back(line);
    else
      pageEnds.push_back(line);
  }
  ASSERT_EQ(starts.size(), 11u);
  for (int n = 1; n <= 11; ++n)
    EXPECT_NE(starts[size_t(n - 1)].find("\"level_name\":\"Level" + std::to_string(n) + "\""), std::string::npos)
        << starts[size_t(n - 1)];
  ASSERT_EQ(pageEnds.size(), ends.size());
  for (size_t i = 0; i < ends.size(); ++i)
    EXPECT_NE(pageEnds[i].find("\"content_type\":\"" + ends[i] + "\""), std::string::npos) << pageEnds[i];

  Net::SetReachabilityOverride(std::nullopt);
  PlayerPrefs::SetBackend(nullptr);
}
