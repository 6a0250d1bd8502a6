#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/effects/EffectsTypes.h"
#include "platform/effects/TrailRenderer.h"

namespace fr {
namespace {

class Trail : public ::testing::Test {
 protected:
  Engine engine;
  // The trail as a drawn game keeps it; headless runs keep no points (NoPointsWhereNothingIsDrawn).
  bool drawn = (engine.SetFramesDrawn(true), true);
  GameObject* runner = engine.CreateObject("Runner");
  TrailRenderer* trail = runner->AddComponent<TrailRenderer>();

  /// Moves the runner along x by `step` each frame for `frames` frames.
  void Run(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      runner->transform().Translate({step, 0, 0}, true);
      engine.RunFrames(1);
    }
  }
};

TEST_F(Trail, RecordsPointsOnlyAfterTheMinimumDistance) {
  trail->minVertexDistance = 0.5f;
  Run(1, 0);
  ASSERT_EQ(trail->positionCount(), 1);
  Run(4, 0.1f);  // 0.4 in all: not yet far enough
  EXPECT_EQ(trail->positionCount(), 1);
  Run(1, 0.1f);
  EXPECT_EQ(trail->positionCount(), 2);
  EXPECT_TRUE(ApproxEqual(trail->GetPosition(1), Vec3(0.5f, 0, 0)));
  Run(10, 1.0f);
  EXPECT_EQ(trail->positionCount(), 12);
  EXPECT_GT(trail->points().front().age, trail->points().back().age);  // oldest first
}

TEST_F(Trail, PointsAgeOutAndAStoppedTrailShrinksAway) {
  trail->time = 0.5f;
  Run(60, 1.0f);  // one second of running
  // Only the last half second is kept: 30 frames.
  EXPECT_NEAR(trail->positionCount(), 30, 1);
  for (const TrailPoint& p : trail->points()) EXPECT_LT(p.age, 0.5f);
  trail->emitting = false;
  Run(15, 1.0f);
  EXPECT_GT(trail->positionCount(), 0);
  Run(20, 1.0f);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(Trail, HidingTheObjectClearsTheTrailButSwitchingItOffFreezesIt) {
  Run(20, 1.0f);
  const int count = trail->positionCount();
  trail->SetEnabled(false);
  Run(20, 1.0f);
  EXPECT_EQ(trail->positionCount(), count);
  trail->SetEnabled(true);
  runner->SetActive(false);
  EXPECT_EQ(trail->positionCount(), 0);
  runner->transform().SetPosition({100, 0, 0});
  runner->SetActive(true);
  Run(1, 0);
  ASSERT_EQ(trail->positionCount(), 1);  // starts afresh where the runner is now
  EXPECT_TRUE(ApproxEqual(trail->GetPosition(0), Vec3(100, 0, 0)));
}

TEST(TrailHeadless, NoPointsWhereNothingIsDrawn) {
  // A headless engine (no renderer installed) draws no frame, and only the renderer reads a
  // trail's points, so a moving runner's trail records none; once frames are drawn it does.
  Engine engine;
  GameObject* runner = engine.CreateObject("Runner");
  TrailRenderer* trail = runner->AddComponent<TrailRenderer>();
  ASSERT_FALSE(engine.framesDrawn());
  for (int i = 0; i < 20; ++i) {
    runner->transform().Translate({1, 0, 0}, true);
    engine.RunFrames(1);
  }
  EXPECT_EQ(trail->positionCount(), 0);
  engine.SetFramesDrawn(true);
  for (int i = 0; i < 5; ++i) {
    runner->transform().Translate({1, 0, 0}, true);
    engine.RunFrames(1);
  }
  EXPECT_EQ(trail->positionCount(), 5);
  EXPECT_TRUE(ApproxEqual(trail->GetPosition(0), Vec3(21, 0, 0)));
}

TEST_F(Trail, WidthNarrowsWithAge) {
  trail->time = 2;
  trail->startWidth = 0.4f;
  trail->endWidth = 0;
  EXPECT_FLOAT_EQ(trail->WidthAt(0), 0.4f);
  EXPECT_FLOAT_EQ(trail->WidthAt(1), 0.2f);
  EXPECT_FLOAT_EQ(trail->WidthAt(5), 0.0f);
}

TEST(TrailRegistry, FieldsAreNamedForContent) {
  RegisterEffectsTypes();
  const TypeInfo* info = TypeRegistry::Find("TrailRenderer");
  ASSERT_NE(info, nullptr);
  for (const char* f : {"time", "startWidth", "endWidth", "color", "emitting", "minVertexDistance"})
    EXPECT_NE(info->FindField(f), nullptr) << f;
}

}  // namespace
}  // namespace fr
