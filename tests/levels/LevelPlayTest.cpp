// The levels played headless as the `--levels` run plays them: the autopilot completes every
// one with seed 1, its weak setting fails some level of every kind that can be failed, a
// range of levels goes on from one level to the next on one saved store, and a level's light
// reaches the scene's light.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>

#include "level/GameManager.h"
#include "levels/FreshGame.h"
#include "platform/anim/Animator.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "play/LevelRunner.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"
#include "runners/LightSettings.h"
#include "runners/PlayerScript.h"

namespace fr {
namespace {

namespace fs = std::filesystem;

LevelRunner::Options Autopilot(int setting) {
  LevelRunner::Options o;
  o.autopilot = setting;
  o.pageSeconds = -1;
  return o;
}

// Five levels a case, so the thirteen parts of the level list run side by side (each level
// starts the random source afresh, so it plays as it does in the whole 1-65 run).
class AutopilotRun : public ::testing::TestWithParam<int> {};

// How many runners the crowd holds at the finish of each level in the seed-1 autopilot run,
// as `flockrun --headless --autopilot --levels 1-65` prints it. A change in how many runners
// join (or are lost) shows up here as well as in the result.
constexpr int kCollected[65] = {
    9,  9,  15, 14, 16,  // 1-5
    18, 0,  17, 22, 24,  // 6-10
    21, 21, 21, 3,  21,  // 11-15
    14, 16, 29, 21, 22,  // 16-20
    0,  20, 20, 22, 22,  // 21-25
    21, 30, 3,  21, 26,  // 26-30
    25, 22, 25, 26, 3,   // 31-35
    25, 23, 24, 24, 27,  // 36-40
    20, 3,  27, 28, 29,  // 41-45
    28, 22, 28, 3,  28,  // 46-50
    31, 29, 26, 39, 28,  // 51-55
    3,  32, 36, 23, 31,  // 56-60
    31, 28, 3,  27, 27,  // 61-65
};

TEST_P(AutopilotRun, CompletesEveryLevelWithSeedOne) {
  test::FreshGame();
  const int first = GetParam(), last = first + 4;
  const auto range = LevelRunner::PlayRange(first, last, Autopilot(1));
  ASSERT_EQ(range.error, "");
  ASSERT_EQ(int(range.levels.size()), last - first + 1);
  for (const auto& r : range.levels) {
    EXPECT_EQ(r.outcome, LevelOutcome::Complete) << r.Line();
    EXPECT_EQ(r.collected, kCollected[r.level - 1]) << r.Line();
  }
  for (const LogLine& line : Log::Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotRun, ::testing::Range(1, 66, 5),
                         [](const auto& tc) { return "From" + std::to_string(tc.param); });

TEST(WeakAutopilot, FailsALevelOfEveryKindThatCanBeFailed) {
  test::FreshGame();
  std::vector<LevelType> kinds;
  {
    Engine engine;
    SceneManager::LoadSceneNow("InGameFinal");
    kinds = GameManager::Instance->levelTypeRefList;
  }
  ASSERT_EQ(int(kinds.size()), StaticVariables::TotalLevels);
  std::map<LevelType, bool> failed;
  for (LevelType k : {LevelType::Normal, LevelType::Race, LevelType::EnemyAttack, LevelType::Group}) failed[k] = false;
  // Level by level until every kind has a failure; each kind's own levels only.
  for (int n = 1; n <= StaticVariables::TotalLevels; ++n) {
    const LevelType k = kinds[size_t(n - 1)];
    if (!failed.count(k) || failed[k]) continue;
    const auto range = LevelRunner::PlayRange(n, n, Autopilot(2));
    ASSERT_EQ(range.error, "");
    if (range.levels[0].outcome == LevelOutcome::Fail) failed[k] = true;
  }
  for (const auto& [k, f] : failed) EXPECT_TRUE(f) << EnumNames<LevelType>::names[size_t(k)];
}

TEST(LevelRange, EachCompletedLevelUnlocksTheNextOnTheSavedStoreAndAFailedOneDoesNot) {
  test::FreshGame();
  const fs::path dir = fs::temp_directory_path() / ("flock-levels-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  ASSERT_TRUE(PlayerPrefs::UseDataDir(dir));
  LevelRunner::Options options = Autopilot(1);
  options.pageSeconds = 4;
  const auto range = LevelRunner::PlayRange(1, 2, options);
  ASSERT_EQ(range.error, "");
  ASSERT_EQ(range.summary.complete, 2);
  EXPECT_EQ(StaticVariables::_iUnlockedLevel, 3);
  EXPECT_EQ(StaticVariables::_iSelectedLevel, 3);
  const int coins = StaticVariables::StoreCoins;

  // Level 2 again, played badly: it fails, and level 3 stays the furthest unlocked.
  const auto failed = LevelRunner::PlayRange(2, 2, [] {
    LevelRunner::Options o = Autopilot(2);
    o.pageSeconds = 4;
    return o;
  }());
  ASSERT_EQ(failed.levels.size(), 1u);
  EXPECT_EQ(failed.levels[0].outcome, LevelOutcome::Fail);
  EXPECT_EQ(StaticVariables::_iUnlockedLevel, 3);
  EXPECT_EQ(int(StaticVariables::StoreCoins), coins) << "a failed level pays nothing";

  // The same store opened again holds the progress.
  PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  ASSERT_TRUE(PlayerPrefs::UseDataDir(dir));
  EXPECT_EQ(StaticVariables::_iUnlockedLevel, 3);
  EXPECT_EQ(int(StaticVariables::StoreCoins), coins);
  PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  fs::remove_all(dir);
}

TEST(LevelLook, TheLevelsLightReachesTheControllerAndTheSceneLight) {
  test::FreshGame();
  for (int n : {1, 6, 9}) {  // clear day, dusk, night
    Engine engine;
    StaticVariables::_iUnlockedLevel = n;
    StaticVariables::_iSelectedLevel = n;
    ASSERT_EQ(LevelRunner::LoadGameScene(engine), "");
    engine.RunFrames(2);
    GameManager* gm = GameManager::Instance.Get();
    ASSERT_NE(gm, nullptr);
    const auto lights = engine.FindObjectsOfType<LightSettings>();
    ASSERT_FALSE(lights.empty());
    for (LightSettings* s : lights) EXPECT_FLOAT_EQ(s->GetComponent<Light>()->intensity, gm->GetLightAmount()) << n;
    if (n == 1) {
      EXPECT_FLOAT_EQ(gm->GetLightAmount(), 1.0f);
    } else if (n == 9) {
      EXPECT_LT(gm->GetLightAmount(), 0.8f);
    }
  }
}

// The runners' and the giant's figures are posed only for the picture: on a giant level played
// headless no collider and no ray origin hangs under a figure whose animator skips its pose,
// the running crowd's bones stay where they were put, and once a renderer is installed the
// next frame poses every figure.
TEST(FigurePoses, HeadlessFiguresHoldNothingTheGameReadsAndArePosedWhenARendererArrives) {
  test::FreshGame();
  Engine engine;
  StaticVariables::_iUnlockedLevel = 40;
  StaticVariables::_iSelectedLevel = 40;
  ASSERT_EQ(LevelRunner::LoadGameScene(engine), "");
  LevelRunner::DismissTargetAndStart(engine, Autopilot(0));
  engine.RunFrames(120);

  std::vector<Animator*> figures;
  for (Animator* a : engine.FindObjectsOfType<Animator>(true))
    if (a->poseOnlyWhenDrawn) figures.push_back(a);
  ASSERT_GE(figures.size(), 10u) << "the crowd's, the rivals' and the giant's figures";
  for (const Animator* a : figures)
    EXPECT_TRUE(a->gameObject().GetComponentsInChildren<Collider>(true).empty()) << a->gameObject().Path();
  for (const PlayerScript* r : engine.FindObjectsOfType<PlayerScript>(true))
    for (const Ref<GameObject>& origin : {r->raycastPositionBottom, r->raycastPositionTop})
      for (const Animator* a : figures)
        if (origin) {
          EXPECT_FALSE(origin->transform().IsChildOf(a->transform())) << origin->Path();
        }

  GameManager* gm = GameManager::Instance.Get();
  ASSERT_TRUE(gm && !gm->player.empty() && gm->player[0]);
  Animator* lead = gm->player[0]->anim();
  ASSERT_NE(lead, nullptr);
  ASSERT_TRUE(lead->IsInState("Run"));
  Transform* arm = lead->transform().Find("Model/Hips/Torso/ArmR");
  ASSERT_NE(arm, nullptr);
  const Quat atRest = arm->localRotation;
  engine.RunFrames(10);
  EXPECT_EQ(arm->localRotation, atRest) << "headless, the running lead's arm is not posed";
  EXPECT_TRUE(lead->poseLagging());

  Renderer::Install(engine);
  engine.RunFrames(1);
  EXPECT_GT(Angle(arm->localRotation, atRest), 0.5f) << "the run swings the arm well away from its rest";
  for (const Animator* a : figures)
    if (a->isActiveAndEnabled()) {
      EXPECT_FALSE(a->poseLagging()) << a->gameObject().Path();
    }
}

}  // namespace
}  // namespace fr
