// The sixty-five level courses as the game scene lists them: each loads, ends at a finish, and
// holds what its kind needs to be played (rivals, giant, tutorial panels) and enough runners
// to reach its target.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <type_traits>

#include "level/Checkpoint.h"
#include "level/DistanceMeter.h"
#include "level/EndFlag.h"
#include "level/GameManager.h"
#include "level/GiantEndPlayerHealthHandler.h"
#include "level/LevelLight.h"
#include "level/PlayerAttackPoint.h"
#include "level/playerParentHandler.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneManager.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"
#include "runners/CoinsPackController.h"
#include "runners/Enemy.h"
#include "runners/GiantPlayerScript.h"
#include "runners/HintController.h"
#include "runners/LightingHandler.h"
#include "runners/MovingTexture.h"
#include "runners/Obstacles.h"
#include "runners/PingPongMove.h"
#include "runners/PlayerDieTrigger.h"
#include "runners/PlayerHelpController.h"
#include "runners/PlayerScript.h"
#include "runners/Rotator.h"
#include "runners/TutorialLevels.h"

namespace fr {
namespace {

// Loads the game scene before each test to read its per-level tables, then fetches courses by
// number. Levels count from one and the tables from zero, so level n is entry n - 1.
class LevelContent : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    SceneManager::Reset();
    Resources::Clear();
    // The kinds and targets as the game scene's level controller holds them.
    ASSERT_NO_THROW(SceneManager::LoadSceneNow("InGameFinal"));
    GameManager* gm = GameManager::Instance.Get();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with empty tables.
    ASSERT_NE(gm, nullptr);
    kinds = gm->levelTypeRefList;
    targets = gm->LevelTargets;
  }
  // Clears the log before loading, so that afterwards it holds only what this level wrote. A
  // content error is recorded as a test failure and gives null, which lets a caller stop with its
  // own assert.
  GameObject* Level(int n) {
    Log::Clear();
    GameObject* level = nullptr;
    try {
      level = &Resources::LoadOrThrow("New levels/Level_" + std::to_string(n));
    } catch (const ContentError& e) {
      ADD_FAILURE() << "level " << n << ": " << e.what();
    }
    return level;
  }

  Engine engine;
  std::vector<LevelType> kinds;
  std::vector<int> targets;
};

TEST_F(LevelContent, EveryLevelLoadsEndsAtAFinishAndHoldsWhatItsKindNeeds) {
  // The sizes are asserted first because the loop indexes both tables without a bounds check.
  ASSERT_EQ(int(kinds.size()), StaticVariables::TotalLevels);
  ASSERT_EQ(int(targets.size()), StaticVariables::TotalLevels);
  for (int n = 1; n <= StaticVariables::TotalLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    GameObject* level = Level(n);
    ASSERT_NE(level, nullptr);
    // A course can load without throwing and still log errors, so the lines of this load are
    // checked too.
    for (const auto& l : Log::Lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    const LevelType kind = kinds[size_t(n - 1)];
    const int target = targets[size_t(n - 1)];
    EXPECT_EQ(level->GetComponentsInChildren<EndFlag>(true).size(), 1u);
    EXPECT_GT(target, 0);

    // The lead is the first runner to start that is not idle; runners that join the crowd at
    // the start come after it.
    const auto runners = level->GetComponentsInChildren<PlayerScript>(true);
    // One pass finds the lead and counts the runners the crowd can gain. The two counts cannot
    // overlap, since one needs PlayerDied set and the other needs it clear. With 12 idle runners
    // and 3 that join at the start the sum is 15, so a target of 15 passes and 16 fails. The lead
    // itself is not counted.
    const PlayerScript* firstActive = nullptr;
    int idleOfCrowdColour = 0;
    for (const PlayerScript* r : runners) {
      if (!r->PlayerDied && !firstActive) firstActive = r;
      if (r->PlayerDied && !r->IsEnemyPlayer) ++idleOfCrowdColour;
      if (!r->PlayerDied && r->JoinWhenStart) ++idleOfCrowdColour;
    }
    ASSERT_NE(firstActive, nullptr);
    EXPECT_FALSE(firstActive->JoinWhenStart) << "the lead must register first";

    if (kind == LevelType::Race) {
      auto* parent = level->GetComponentInChildren<playerParentHandler>(true);
      ASSERT_NE(parent, nullptr) << "a race needs the racers' marked parent";
      int rivals = 0, racers = 0;
      // Only direct children of the marked parent count as racers, and each of them needs a
      // distance meter.
      for (int i = 0; i < parent->transform().childCount(); ++i) {
        Transform* child = parent->transform().GetChild(i);
        EXPECT_NE(child->gameObject().GetComponent<DistanceMeter>(), nullptr) << child->gameObject().name;
        ++racers;
        if (child->gameObject().GetComponent<Enemy>()) ++rivals;
        if (PlayerScript* p = child->gameObject().GetComponent<PlayerScript>()) {
          EXPECT_FALSE(p->PlayerDied) << "idle runners are not racers: " << child->gameObject().name;
        }
      }
      EXPECT_GE(rivals, 3);
      // Exactly one racer may lack an Enemy component: three rivals mean four children.
      EXPECT_EQ(racers, rivals + 1);
      const auto checkpoints = level->GetComponentsInChildren<Checkpoint>(true);
      EXPECT_GE(checkpoints.size(), 2u);
      for (const Checkpoint* c : checkpoints) EXPECT_FALSE(c->correspondingPlatform.empty());
      // This looks through the whole level, so a rival placed outside the racers' parent is
      // checked as well.
      for (const Enemy* e : level->GetComponentsInChildren<Enemy>(true)) {
        EXPECT_TRUE(e->nearestPlatform) << "a rival steers for a platform from the start";
        EXPECT_TRUE(e->lastCheckpoint) << "a rival that falls before a checkpoint needs one";
      }
    } else {
      // Only the other kinds compare the target with the runners on the course; a race needs only
      // a target above zero.
      EXPECT_GE(idleOfCrowdColour, target) << "the target must be reachable";
    }

    // A giant belongs to the EnemyAttack kind alone: exactly one there, and none in any other
    // level, races included.
    const auto giants = level->GetComponentsInChildren<GiantPlayerScript>(true);
    if (kind == LevelType::EnemyAttack) {
      ASSERT_EQ(giants.size(), 1u);
      // Empty entries and objects without a PlayerAttackPoint do not count toward the 1 + 6 * 3 =
      // 19 places needed.
      int points = 0;
      for (const auto& p : giants[0]->AttackPoints)
        if (p && p->GetComponent<PlayerAttackPoint>()) ++points;
      EXPECT_GE(points, 19) << "the lead and six rows of three";
      auto* bar = level->GetComponentInChildren<GiantEndPlayerHealthHandler>(true);
      ASSERT_NE(bar, nullptr);
      EXPECT_TRUE(bar->HealthFillBar);
      EXPECT_TRUE(bar->CanvasObj);
    } else {
      EXPECT_TRUE(giants.empty());
    }
  }
}

TEST_F(LevelContent, EveryKindIsPlayedAndTheFastLevelsAreLonger) {
  // Reducing the table to a set leaves one entry per kind, so a kind passes if a single level uses
  // it.
  std::set<LevelType> seen(kinds.begin(), kinds.end());
  for (LevelType k :
       {LevelType::Normal, LevelType::Race, LevelType::EnemyAttack, LevelType::BonusLevel, LevelType::Group})
    EXPECT_TRUE(seen.count(k)) << EnumNames<LevelType>::names[size_t(k)];
  // Courses grow: the finish of the last ten lies well beyond that of the first ten.
  auto finishZ = [&](int n) { return Level(n)->GetComponentInChildren<EndFlag>(true)->transform().position().z; };
  // Both sums have ten terms, so comparing them compares averages: if the first ten finishes
  // average z = 100, the last ten must average more than 150.
  float early = 0, late = 0;
  for (int n = 1; n <= 10; ++n) early += finishZ(n);
  for (int n = 56; n <= 65; ++n) late += finishZ(n);
  EXPECT_GT(late, early * 1.5f);
}

TEST_F(LevelContent, LevelsVaryInColourAndLight) {
  std::set<std::string> colours;
  std::set<float> lights;
  for (int n = 1; n <= StaticVariables::TotalLevels; ++n) {
    GameObject* level = Level(n);
    ASSERT_NE(level, nullptr);
    auto* look = level->GetComponentInChildren<LightingHandler>(true);
    auto* light = level->GetComponentInChildren<LevelLight>(true);
    ASSERT_NE(look, nullptr) << n;
    ASSERT_NE(light, nullptr) << n;
    EXPECT_GT(light->lightAmount, 0.3f);
    EXPECT_LT(light->lightAmount, 1.6f);
    const Color c = look->LevelColor;
    // The three channels are joined into one text key. std::to_string writes six decimals, so
    // colours that differ by less than that count as one, and alpha is left out. Lights are
    // compared as exact floats.
    colours.insert(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
    lights.insert(light->lightAmount);
  }
  EXPECT_GE(colours.size(), 6u);
  EXPECT_GE(lights.size(), 5u);
}

TEST_F(LevelContent, TheFirstFiveLevelsTeachEveryMoveAndRuleBeforeItComes) {
  // Lesson numbers are pooled over the first five levels, so it does not matter which of them
  // teaches a given lesson.
  std::set<int> taught;
  for (int n = 1; n <= 5; ++n) {
    GameObject* level = Level(n);
    ASSERT_NE(level, nullptr);
    const auto lessons = level->GetComponentsInChildren<TutorialLevels>(true);
    EXPECT_FALSE(lessons.empty()) << n;
    // The helpers are looked for only where there are panels, so a level without lessons is
    // reported once and not three times.
    if (!lessons.empty()) {
      EXPECT_NE(level->GetComponentInChildren<HintController>(true), nullptr) << n;
      EXPECT_NE(level->GetComponentInChildren<PlayerHelpController>(true), nullptr) << n;
    }
    for (const TutorialLevels* t : lessons) taught.insert(t->tutorialNo);
  }
  // Swipe to jump, auto roll, auto jump over, vault, wall run, climb, collect same colour,
  // avoid other colours, giants, obstacles.
  const std::vector<std::set<int>> lessons = {{0, 12}, {1}, {2}, {3}, {4}, {5, 9}, {7}, {8}, {10}, {11, 13}};
  // Each inner set lists alternatives: for {5, 9} either number is enough. A failure names the
  // smallest number of the set.
  for (const auto& any : lessons) {
    bool found = false;
    for (int t : any) found = found || taught.count(t);
    EXPECT_TRUE(found) << "lesson " << *any.begin() << " is not taught";
  }
  // After level 5 no course may hold a tutorial panel.
  for (int n = 6; n <= StaticVariables::TotalLevels; ++n)
    EXPECT_TRUE(Level(n)->GetComponentsInChildren<TutorialLevels>(true).empty()) << n;
}

TEST_F(LevelContent, TheMovingAndSwitchingPiecesAreMetInSeveralLevelsEach) {
  // Pairs a readable name, used as the counting key and in failure messages, with a test for
  // whether a level holds that piece.
  struct PieceUse {
    const char* piece;
    std::function<bool(GameObject&)> holds;
  };
  // The null pointer argument only carries a type: T is deduced from it and the pointer is never
  // dereferenced. The result is a predicate that is true when the level holds at least one T.
  auto has = [](auto* none) {
    using T = std::remove_pointer_t<decltype(none)>;
    return [](GameObject& level) { return !level.GetComponentsInChildren<T>(true).empty(); };
  };
  const std::vector<PieceUse> pieces = {
      {"spike strip", has((PlayerDieTrigger*)nullptr)},
      {"sweeper", has((Rotator*)nullptr)},
      {"slider", has((PingPongMove*)nullptr)},
      {"coin group", has((CoinsPackController*)nullptr)},
      {"conveyor",
       [](GameObject& level) {
         // The component alone is not enough here; it must sit on an object named Floor to count
         // as a conveyor.
         for (MovingTexture* m : level.GetComponentsInChildren<MovingTexture>(true))
           if (m->gameObject().name == "Floor") return true;
         return false;
       }},
      {"launch pad",
       [](GameObject& level) {
         // Obstacles covers several types, so the launch pad is picked out by its obstaclesType
         // value.
         for (Obstacles* o : level.GetComponentsInChildren<Obstacles>(true))
           if (o->obstaclesType == Obstacles::ObstaclesTypes::SuperBooster) return true;
         return false;
       }},
  };
  std::map<std::string, int> levelsWith;
  for (int n = 1; n <= StaticVariables::TotalLevels; ++n) {
    GameObject* level = Level(n);
    ASSERT_NE(level, nullptr);
    // The bool adds 0 or 1, so this counts levels and not pieces: a course with four sweepers adds
    // one. A missing map entry starts at zero.
    for (const PieceUse& p : pieces) levelsWith[p.piece] += p.holds(*level);
  }
  for (const PieceUse& p : pieces) EXPECT_GE(levelsWith[p.piece], 5) << p.piece;
}

}  // namespace
}  // namespace fr
