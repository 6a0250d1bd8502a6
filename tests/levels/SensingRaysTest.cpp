// A batch of rays (Physics::Raycasts, the runners' five sensing rays a step) answers each ray as
// Raycast answers it alone: the same collider, point, normal and distance to the bit, ties
// between equally near surfaces included, on a giant level's course with its crowd running.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "levels/FreshGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "play/LevelRunner.h"
#include "progress/StaticVariables.h"
#include "runners/PlayerScript.h"

namespace fr {
namespace {

bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

/// Casts `rays` as one batch and one by one; counts the rays whose answers differ.
int Differences(std::vector<RaycastRequest> rays, int& hits) {
  Physics::Raycasts(rays);
  int differ = 0;
  for (const RaycastRequest& r : rays) {
    RaycastHit alone;
    const bool hit = Physics::Raycast(r.origin, r.direction, alone, r.maxDistance, r.layerMask);
    hits += hit;
    const bool same =
        hit == r.hit && (!hit || (alone.collider.Get() == r.result.collider.Get() &&
                                  SameBits(alone.point, r.result.point) && SameBits(alone.normal, r.result.normal) &&
                                  std::memcmp(&alone.distance, &r.result.distance, sizeof(float)) == 0));
    differ += !same;
  }
  return differ;
}

TEST(SensingRays, ABatchAnswersEachRayAsItWouldBeAnsweredAlone) {
  test::FreshGame();
  Engine engine;
  StaticVariables::_iUnlockedLevel = 40;
  StaticVariables::_iSelectedLevel = 40;
  ASSERT_EQ(LevelRunner::LoadGameScene(engine), "");
  LevelRunner::Options o;
  o.pageSeconds = -1;
  LevelRunner::DismissTargetAndStart(engine, o);
  engine.RunFrames(90);

  // Two equal boxes in one place beside the road: a ray meets both at the same distance, and
  // the one the tree's walk reaches first must win in a batch as it does alone.
  for (int k = 0; k < 2; ++k) engine.CreateObject("Twin")->AddComponent<BoxCollider>()->size = Vec3(1, 1, 1);
  Physics::SyncTransforms();

  int hits = 0;
  int runners = 0;
  for (const PlayerScript* r : engine.FindObjectsOfType<PlayerScript>()) {
    const Transform& t = r->transform();
    const Vec3 at = t.position();
    const int mask = r->environment.value;
    ++runners;
    EXPECT_EQ(Differences(
                  {RaycastRequest::Along(at + Vec3(0, 0.1f, 0), t.forward(), 0.4f, mask),
                   RaycastRequest::Along(at, -t.up(), 0.35f, mask),
                   RaycastRequest::Along(at + Vec3(0, 0.1f, 0), -t.up(), 0.4f, mask),
                   RaycastRequest::Along(at, -t.right(), 0.4f, mask), RaycastRequest::Along(at, t.right(), 0.4f, mask)},
                  hits),
              0)
        << r->gameObject().Path();
  }
  ASSERT_GT(runners, 5);

  // Rays over the course: short and long, along the axes and slanted, from inside colliders,
  // of no length and no direction, on every mask and on none, in batches of more than eight.
  Random::InitState(7);
  std::vector<RaycastRequest> rays;
  for (int i = 0; i < 600; ++i) {
    const Vec3 from(Random::Range(-4.0f, 4.0f), Random::Range(-0.5f, 3.0f), Random::Range(-5.0f, 120.0f));
    Vec3 dir(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
    if (i % 5 == 0) dir = Vec3(0, -1, 0);
    if (i % 7 == 0) dir = Vec3(0, 0, 1);
    if (i % 97 == 0) dir = Vec3(0);
    const float length = i % 3 == 0 ? Random::Range(4.0f, 30.0f) : Random::Range(0.0f, 2.0f);
    const int mask = i % 11 == 0 ? 0 : i % 4 == 0 ? Physics::DefaultRaycastLayers : Physics::AllLayers;
    rays.push_back(RaycastRequest::Along(from, dir, length, mask));
  }
  for (float x : {-0.5f, -0.2f, 0.0f, 0.3f}) {  // down, sideways and along through the twins
    rays.push_back(RaycastRequest::Along(Vec3(x, 2, 0), Vec3(0, -1, 0), 3, Physics::AllLayers));
    rays.push_back(RaycastRequest::Along(Vec3(-2, x, 0.1f), Vec3(1, 0, 0), 3, Physics::AllLayers));
    rays.push_back(RaycastRequest::Along(Vec3(0.1f, x, -2), Vec3(0.2f, 0.1f, 1), 3, Physics::AllLayers));
  }
  EXPECT_EQ(Differences(rays, hits), 0);
  // The twins' rays each alone in a batch: the shared walk's box is then that ray's own, from
  // its origin to its end, whichever way along the axis it points.
  for (auto r = rays.end() - 12; r != rays.end(); ++r) EXPECT_EQ(Differences({*r}, hits), 0);
  EXPECT_GT(hits, 100) << "the rays meet the course and the crowd";
  RaycastHit twin;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 2, 0), Vec3(0, -1, 0), twin, 3, Physics::AllLayers));
  EXPECT_EQ(twin.collider->gameObject().name, "Twin");
}

}  // namespace
}  // namespace fr
