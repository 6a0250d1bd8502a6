// The level runner's hooks for a watching window: every level's fresh engine is handed over
// before its level loads, and a stop request ends the run without a result for the level cut short.
#include <gtest/gtest.h>

#include "level/LevelRunner.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/GameTypes.h"
#include "progress/StaticVariables.h"

namespace fr {
namespace {

class LevelRunnerHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  }
  void TearDown() override { PlayerPrefs::SetBackend(nullptr); }
};

TEST_F(LevelRunnerHooks, EachLevelsEngineIsHandedOverAndAStopEndsTheRunWithoutAResult) {
  LevelRunner::Options run;
  run.autopilot = 1;
  int engines = 0;
  bool hadNoScene = true;
  run.onEngine = [&](Engine& engine) {
    ++engines;
    hadNoScene = hadNoScene && engine.GetSystem<InputSystem>() == nullptr;
    InputSystem::Install(engine);  // what a window host does first
  };
  const LevelRunner::RangeResult whole = LevelRunner::PlayRange(1, 2, run);
  EXPECT_EQ(engines, 2);
  EXPECT_TRUE(hadNoScene) << "handed over fresh, before the level loads";
  ASSERT_EQ(whole.levels.size(), 2u);
  EXPECT_EQ(whole.complete, 2);

  // The window closes half-way through level 1: nothing more is played or told.
  PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  int frames = 0;
  engines = 0;
  run.stop = [&] { return ++frames > 600; };
  const LevelRunner::RangeResult cut = LevelRunner::PlayRange(1, 2, run);
  EXPECT_EQ(engines, 1);
  EXPECT_TRUE(cut.levels.empty());
  EXPECT_TRUE(cut.error.empty());
  EXPECT_EQ(StaticVariables::_iUnlockedLevel, 1) << "the level cut short paid and unlocked nothing";
}

}  // namespace
}  // namespace fr
