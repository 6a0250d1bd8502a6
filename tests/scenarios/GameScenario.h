#pragma once
// A fixture that plays the real game scene headless, optionally on one of the test courses in
// tests/scenarios/courses (laid over the game's resources by level number).
#include <gtest/gtest.h>

#include <memory>

#include "level/GameManager.h"
#include "level/LevelCompleteHandler.h"
#include "level/LevelFailHandler.h"
#include "level/UIManager.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "play/LevelRunner.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"
#include "runners/PlayerScript.h"

namespace fr::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class GameScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
    Log::Clear();
    Random::InitState(1);
    SceneManager::Reset();
  }
  void TearDown() override { ContentPaths::SetResourceOverlay({}); }

  /// Loads the game scene for `level`; with `testCourse` the level's course is the fixture of
  /// that number in tests/scenarios/courses.
  void Load(int level, bool testCourse) {
    ContentPaths::SetResourceOverlay(testCourse ? std::filesystem::path(FLOCK_TEST_COURSES) : std::filesystem::path());
    StaticVariables::_iUnlockedLevel = level;
    StaticVariables::_iSelectedLevel = level;
    const std::string error = LevelRunner::LoadGameScene(engine);
    ASSERT_EQ(error, "");
    gm = GameManager::Instance.Get();
    ASSERT_NE(gm, nullptr);
  }
  /// Continue and start, as a player presses them.
  void Start() { LevelRunner::DismissTargetAndStart(engine, LevelRunner::Options{}); }

  PlayerScript* Lead() const { return gm ? gm->Lead() : nullptr; }
  InputInjector& Pointer() { return engine.GetSystem<InputSystem>()->injector(); }
  void Run(float seconds) { engine.RunSeconds(seconds, kFrame); }
  bool CompleteOpen() const { return LevelCompleteHandler::Instance && LevelCompleteHandler::Instance->IsOpen; }
  bool FailOpen() const { return LevelFailHandler::Instance && LevelFailHandler::Instance->IsOpen; }
  /// Runs until `done` or `limit` seconds; returns the game time it took.
  template <class F>
  float RunUntil(F done, float limit) {
    const float start = Time::time;
    while (!done() && Time::time - start < limit) engine.Frame(kFrame);
    return Time::time - start;
  }

  Engine engine;
  GameManager* gm = nullptr;
};

}  // namespace fr::test
