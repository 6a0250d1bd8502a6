// Stars as the player earns them: an ordinary win by the autopilot on the real levels picks up
// at least one course star, and the complete page lights exactly the stars the level counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/GameManager.h"
#include "level/LevelCompleteHandler.h"
#include "levels/FreshGame.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "play/LevelRunner.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"

namespace fr {
namespace {

bool Shown(Engine& engine, const std::string& path) {
  GameObject* o = engine.Find(path);
  return o && o->activeInHierarchy();
}

// A lesson level, early and late collecting levels, a crowd group, a giant fight and a bonus
// level: the kinds whose stars lie on the course (a race pays by rank instead).
class EarnedStars : public ::testing::TestWithParam<int> {};

TEST_P(EarnedStars, AnOrdinaryWinLightsTheStarsItPickedUp) {
  test::FreshGame();
  const int level = GetParam();
  StaticVariables::_iUnlockedLevel = level;
  StaticVariables::_iSelectedLevel = level;
  Engine engine;
  LevelRunner::Options options;
  options.autopilot = 1;
  const LevelRunResult r = LevelRunner::Play(engine, options);
  ASSERT_EQ(r.outcome, LevelOutcome::Complete) << r.Line();
  EXPECT_GE(r.stars, 1) << "an ordinary win picks up a star: " << r.Line();
  EXPECT_LE(r.stars, 3) << r.Line();

  // The reveal is over 1.4 s after the page opens.
  engine.RunSeconds(2, 1.0f / 60.0f);
  LevelCompleteHandler* page = LevelCompleteHandler::Instance.Get();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->IsOpen);
  EXPECT_EQ(StaticVariables::_iStarsCollected, r.stars) << "the stars go into the chest count";
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("star " + std::to_string(i + 1));
    const std::string n = std::to_string(i + 1);
    EXPECT_EQ(Shown(engine, "LevelComplete/LCPage/Star" + n), i < r.stars);
    EXPECT_EQ(Shown(engine, "LevelComplete/LCPage/StarEffect" + n), i < r.stars);
    EXPECT_TRUE(Shown(engine, "LevelComplete/LCPage/StarSlot" + n)) << "the empty slot stays under it";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, EarnedStars, ::testing::Values(1, 2, 9, 10, 12, 34, 57),
                         [](const auto& tc) { return "Level" + std::to_string(tc.param); });

// Every level's first two stars lie in the middle of the course, where any crowd passes.
TEST(StarPlacement, TheFirstTwoStarsOfEveryLevelLieInTheMiddle) {
  test::FreshGame();
  Engine engine;
  for (int level = 1; level <= StaticVariables::TotalLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    GameObject* course = Resources::Load("New levels/Level_" + std::to_string(level));
    ASSERT_NE(course, nullptr);
    // Stars in course order (along +z).
    std::vector<Vec3> stars;
    std::function<void(Transform&)> walk = [&](Transform& t) {
      if (t.gameObject().name.rfind("Star_", 0) == 0) stars.push_back(t.localPosition);
      for (int i = 0; i < t.childCount(); ++i) walk(*t.GetChild(i));
    };
    walk(course->transform());
    std::sort(stars.begin(), stars.end(), [](const Vec3& a, const Vec3& b) { return a.z < b.z; });
    EXPECT_GE(stars.size(), 1u);
    EXPECT_LE(stars.size(), 3u);
    for (size_t i = 0; i < stars.size() && i < 2; ++i) EXPECT_EQ(stars[i].x, 0.0f) << "star " << i + 1;
  }
}

}  // namespace
}  // namespace fr
