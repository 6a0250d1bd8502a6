// The level runner's hooks for a watching window: every level's fresh engine is handed over
// before its level loads, a stop request ends the run without a result for the level cut short,
// and a window's frame pacing keeps a level's game time to the wall clock however fast the
// machine draws (checked on a simulated clock, by counting frames per simulated second).
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/FramePacer.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "play/LevelRunner.h"
#include "play/RegisterGameTypes.h"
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
  EXPECT_EQ(whole.summary.complete, 2);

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

TEST(FramePacing, AFrameWaitsForItsPeriodAndCoversAllTheWallTimeSinceTheLast) {
  const double period = 1.0 / 60.0;
  struct Case {
    double sinceLast, wait, frame;
  };
  for (const Case& c : {Case{0, period, period}, Case{0.010, period - 0.010, period}, Case{period, 0, period},
                        Case{0.040, 0, 0.040}, Case{0.250, 0, 0.250}}) {
    SCOPED_TRACE(c.sinceLast);
    const FramePacer::Decision d = FramePacer::Decide(c.sinceLast, period);
    EXPECT_NEAR(d.waitSeconds, c.wait, 1e-9);
    EXPECT_NEAR(d.frameSeconds, c.frame, 1e-6);
  }
}

namespace {
/// A machine that takes `cost` wall seconds to draw each frame, on a simulated wall clock.
class SlowDrawing : public EngineSystem {
 public:
  SlowDrawing(double& wall, double cost, int& frames, double& lastWall, float& lastGame)
      : wall_(wall), cost_(cost), frames_(frames), lastWall_(lastWall), lastGame_(lastGame) {}
  void OnFrameEnd() override {
    wall_ += cost_;
    ++frames_;
    lastWall_ = wall_;
    lastGame_ = Time::time;
  }

 private:
  double& wall_;
  double cost_;
  int& frames_;
  double& lastWall_;
  float& lastGame_;
};
}  // namespace

TEST_F(LevelRunnerHooks, PacedByTheWallClockALevelKeepsToItAtAnyDrawingSpeed) {
  struct Case {
    double cost;             // wall seconds to draw a frame
    double framesPerSecond;  // what the window shows
  };
  for (const Case c : {Case{0.005, 60}, Case{0.040, 25}, Case{0.100, 10}}) {
    SCOPED_TRACE(c.cost);
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
    double wall = 1000;  // the simulated wall clock, seconds
    int frames = 0;
    double lastWall = 0;
    float lastGame = 0;
    FramePacer pacer(
        1.0 / 60.0, [&] { return wall; }, [&](double s) { wall += s; });
    LevelRunner::Options run;
    run.autopilot = 1;
    run.pageSeconds = -1;
    run.frameSeconds = [&] { return pacer.Next(); };
    double firstWall = 0;
    float firstGame = 0;
    run.onEngine = [&](Engine& engine) {
      InputSystem::Install(engine);
      engine.AddSystem(std::make_unique<SlowDrawing>(wall, c.cost, frames, lastWall, lastGame));
      firstWall = wall;
      firstGame = Time::time;
    };
    const LevelRunner::RangeResult r = LevelRunner::PlayRange(1, 1, run);
    ASSERT_EQ(r.levels.size(), 1u);
    EXPECT_EQ(r.levels[0].outcome, LevelOutcome::Complete);
    const double wallSeconds = lastWall - firstWall, gameSeconds = lastGame - firstGame;
    ASSERT_GT(wallSeconds, 20);
    // Game time keeps to the wall clock within a frame or two, at the frame rate the machine
    // can draw (no more than 60 a second).
    EXPECT_NEAR(gameSeconds, wallSeconds, 2 * std::max(c.cost, 1.0 / 60.0));
    EXPECT_NEAR(frames / wallSeconds, c.framesPerSecond, 0.5);
  }
}

}  // namespace
}  // namespace fr
