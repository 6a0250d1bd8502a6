// Every course piece in content/resources/Course loads, copies into a running scene and runs
// without errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/content/ContentPaths.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "play/RegisterGameTypes.h"
#include "runners/PingPongMove.h"
#include "runners/Rotator.h"

namespace fr {
namespace {

// Loads course prefabs by name, copies them into a local engine and runs frames on the copies. One
// test takes every entry of the Course folder and looks for errors in the log, which it clears
// first. The others measure motion: they note a start pose or set fields, run a known time and
// compare the result with the component's own values. Game types are registered before any prefab
// is loaded or component added.
TEST(CoursePrefabs, EveryPieceLoadsCopiesAndRuns) {
  RegisterGameTypes();
  Log::Clear();
  Engine engine;
  const std::filesystem::path dir = ContentPaths::Resource("Course/Platform").parent_path();
  int pieces = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = "Course/" + entry.path().stem().string();
    GameObject* prefab = Resources::Load(name);
    ASSERT_NE(prefab, nullptr) << name;
    GameObject* copy = engine.Instantiate(*prefab);
    ASSERT_NE(copy, nullptr) << name;
    ++pieces;
  }
  engine.RunFrames(30);
  for (const LogLine& line : Log::Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  EXPECT_GT(pieces, 0) << "no pieces in " << dir;
}

/// The copy of prefab `name` made in `engine`, and its object at `path` below the root.
GameObject* PieceIn(Engine& engine, const std::string& name, const std::string& path) {
  // Both the prefab and the path must exist, as neither lookup is checked before it is used.
  GameObject* copy = engine.Instantiate(*Resources::Load("Course/" + name));
  return &copy->transform().Find(path)->gameObject();
}

TEST(CoursePrefabs, SceneryTurnsSwingsAndScrollsAtItsRates) {
  RegisterGameTypes();
  Engine engine;
  GameObject* arm = PieceIn(engine, "Sweeper", "Arm");
  GameObject* block = PieceIn(engine, "Slider", "Block");
  auto* belt = PieceIn(engine, "Conveyor", "Floor")->GetComponent<MeshRenderer>();
  GameObject* still = engine.CreateObject("Still");
  still->AddComponent<PingPongMove>()->_dir = PingPongMove::direction::back;
  // A distance other than zero, so any movement would show in the final position check.
  still->GetComponent<PingPongMove>()->endPosVal = 3;

  const auto* rotator = arm->GetComponent<Rotator>();
  // The factor 50 turns the field into degrees per second: 75 corresponds to a rotationSpeed of
  // 1.5 and gives 37.5 degrees over the half second below.
  const float degreesPerSecond = rotator->rotationSpeed * 50;  // 75 for the sweeper
  const auto* swing = block->GetComponent<PingPongMove>();
  const Vec3 from = block->transform().position();
  engine.RunFrames(30);  // 0.5 s
  // A unit quaternion's w is the cosine of half the angle. The absolute value treats q and -q as
  // the same turn, and min keeps rounding above 1 from making acos return NaN.
  const float turned = glm::degrees(2 * std::acos(std::min(1.0f, std::abs(arm->transform().rotation().w))));
  EXPECT_NEAR(turned, degreesPerSecond * 0.5f, 1.0f);
  EXPECT_NEAR(belt->materialOffset.x, 30 * 0.01f, 1e-4) << "one step per frame";

  // Half a second has already run, so this stops exactly one duration after the start, at the far
  // end of the swing.
  engine.RunSeconds(swing->duration - 0.5f);
  EXPECT_NEAR(block->transform().position().x, from.x + swing->endPosVal, 1e-3) << "at the end after one swing";
  engine.RunSeconds(swing->duration);
  EXPECT_NEAR(block->transform().position().x, from.x, 1e-3) << "and back";
  EXPECT_EQ(still->transform().position(), Vec3(0)) << "set to back it stays put";
}

TEST(CoursePrefabs, RotatorWaitsForItsDelayAndAGameDependedOneNeverTurns) {
  RegisterGameTypes();
  Engine engine;
  auto make = [&](float beginDelay, bool gameDepended) {
    auto* r = engine.CreateObject("Rotator")->AddComponent<Rotator>();
    r->rotationSpeed = 1;
    r->beginDelay = beginDelay;
    r->gameDepended = gameDepended;
    return r;
  };
  Rotator* delayed = make(1, false);
  Rotator* fixed = make(0, true);
  // 0.5 s is short of the 1 s delay; the 60 frames further down bring the clock to 1.5 s, past it.
  engine.RunFrames(30);
  EXPECT_FALSE(delayed->_enabled);
  EXPECT_EQ(delayed->transform().rotation(), Quat(1, 0, 0, 0));
  engine.RunFrames(60);
  EXPECT_TRUE(delayed->_enabled);
  EXPECT_NE(delayed->transform().rotation(), Quat(1, 0, 0, 0));
  // Its beginDelay is 0, so gameDepended alone holds it back; the exact comparison shows that its
  // rotation never changed.
  EXPECT_EQ(fixed->transform().rotation(), Quat(1, 0, 0, 0));
  EXPECT_EQ(fixed->delay, 0.0f);
}

}  // namespace
}  // namespace fr
