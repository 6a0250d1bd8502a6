#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "physics/PhysicsScene.h"
#include "platform/physics/PhysicsSettings.h"

namespace fr::test {
namespace {

using Queries = PhysicsScene;

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (const Collider* c : colliders) out.push_back(c->gameObject().name);
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(Queries, RaysSkipTriggersAndLayersOutsideTheirMask) {
  // Along +z from the origin: a trigger volume, an obstacle, then a wall on the ground layer.
  Box("Pickup", {0, 0, 2}, {1, 1, 1}, "Trigger", true);
  Box("Crate", {0, 0, 4}, {1, 1, 1}, "Obstacle");
  Box("Wall", {0, 0, 6}, {1, 1, 1}, "Ground");
  struct Case {
    int mask;
    const char* hits;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {Physics::AllLayers, "Crate", 3.5f},
      {LayerMask::GetMask("Ground"), "Wall", 5.5f},
      {LayerMask::GetMask("Trigger", "Ground"), "Wall", 5.5f},
      {LayerMask::GetMask("Trigger", "Player"), nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 3}, hit, 100.0f, c.mask);  // direction need not be unit
    ASSERT_EQ(found, c.hits != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider->gameObject().name, c.hits);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  }
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.4f));  // too short to reach the crate
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.6f));
}

TEST_F(Queries, RaysMeetBallsCapsulesAndTurnedBoxesWhereTheirSurfacesAre) {
  Ball("Ball", {0, 0, 5}, 1, false);
  GameObject* pill = engine.CreateObject("Pill");  // along z, from z = 8 to 12
  pill->transform().localPosition = {10, 0, 10};
  auto* cap = pill->AddComponent<CapsuleCollider>();
  cap->radius = 0.5f;
  cap->height = 4;
  cap->direction = 2;
  GameObject* crate = Box("Crate", {20, 0, 5}, {1, 1, 1});
  crate->transform().SetLocalEulerAngles({0, 45, 0});
  GameObject* rig = engine.CreateObject("Rig");  // a scaled parent doubles the ball's radius
  rig->transform().localScale = Vec3(2);
  rig->transform().localPosition = {30, 0, 0};
  Ball("Big", {0, 0, 2.5f}, 1, false)->transform().SetParent(&rig->transform(), false);
  const float s = std::sqrt(0.5f);
  struct Case {
    const char* hits;
    Vec3 origin, direction;
    float distance;
    Vec3 normal;
  };
  const Case cases[] = {
      {"Ball", {0, 0, 0}, {0, 0, 1}, 4, {0, 0, -1}},
      {"Pill", {10, 0, 0}, {0, 0, 1}, 8, {0, 0, -1}},                  // the cap
      {"Pill", {5, 0.3f, 10}, {1, 0, 0}, 5 - 0.4f, {-0.8f, 0.6f, 0}},  // the side
      {"Crate", {20.2f, 0, 0}, {0, 0, 1}, 5 + 0.2f - 0.5f / s, {s, 0, -s}},
      {"Big", {30, 0, 0}, {0, 0, 1}, 3, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hits);
    // Far from the target (the tree walk) and close to it (the box lookup of short rays).
    for (float back : {0.0f, c.distance - 1}) {
      RaycastHit hit;
      const Vec3 from = c.origin + c.direction * back;
      ASSERT_TRUE(Physics::Raycast(from, c.direction, hit, back > 0 ? 2.0f : 100.0f));
      EXPECT_EQ(hit.collider->gameObject().name, c.hits);
      EXPECT_NEAR(hit.distance + back, c.distance, 1e-4f);
      EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 1e-4f);
    }
  }
}

TEST_F(Queries, OverlapSphereFindsSolidCollidersTouchingTheBall) {
  Box("Near", {1.2f, 0, 0}, {1, 1, 1}, "Obstacle");      // face 0.7 from the centre
  Box("Far", {-1.6f, 0, 0}, {1, 1, 1}, "Obstacle");      // face 1.1 away
  Box("Volume", {0, 0, 0}, {4, 4, 4}, "Trigger", true);  // holds the ball, but is a trigger
  Box("Floor", {0, -5.5f, 0}, {20, 10, 20}, "Ground");   // top 0.5 below
  Runner("Runner", {0, 0.6f, 0.5f});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1)), (std::vector<std::string>{"Floor", "Near", "Runner"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1, LayerMask::GetMask("Obstacle"))),
            std::vector<std::string>{"Near"});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.4f)), std::vector<std::string>{});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, -3, 0}, 0.1f)), std::vector<std::string>{"Floor"});  // deep inside
}

TEST_F(Queries, CollidersSwitchedOnOrOffShowAtOnceAndScaleApplies) {
  GameObject* slab = Box("Slab", {0, 0, 0}, {1, 1, 1});
  slab->transform().localScale = {4, 1, 4};
  EXPECT_EQ(slab->GetComponent<BoxCollider>()->bounds().size, Vec3(4, 1, 4));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1.9f, 5, 1.9f}, {0, -1, 0}, hit));  // inside only because of the scale
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);

  slab->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
  slab->SetActive(true);
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
  slab->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));

  // A static collider under a parent moved by code follows it at the next step.
  GameObject* rig = engine.CreateObject("Rig");
  GameObject* post = Box("Post", {0, 0, 0}, {1, 1, 1});
  post->transform().SetParent(&rig->transform());
  Step();
  rig->transform().localPosition = {10, 0, 0};
  Step();
  EXPECT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

TEST_F(Queries, LayersComeFromTheProjectSettings) {
  struct Named {
    const char* name;
    int layer;
  };
  for (const Named n : {Named{"Default", 0},
                        {"TransparentFX", 1},
                        {"Ignore Raycast", 2},
                        {"Water", 4},
                        {"UI", 5},
                        {"Player", 8},
                        {"Ground", 9},
                        {"Obstacle", 10},
                        {"Trigger", 11},
                        {"Nonsense", -1}}) {
    EXPECT_EQ(LayerMask::NameToLayer(n.name), n.layer) << n.name;
    if (n.layer >= 0) {
      EXPECT_EQ(LayerMask::LayerToName(n.layer), n.name);
    }
  }
  EXPECT_EQ(LayerMask::GetMask("Ground", "Obstacle", "Nonsense"), (1 << 9) | (1 << 10));
  EXPECT_FALSE(World().LayersCollide(8, 8));  // crowd runners pass through each other
  EXPECT_TRUE(World().LayersCollide(8, 9));

  // Content writes masks as bits, one name, or a list; a wrong name is a content error.
  LayerMask mask;
  ReadContext ctx;
  FieldCodec<LayerMask>::Read(nlohmann::json::array({"Ground", "Obstacle", 8}), mask, ctx);
  EXPECT_EQ(mask.value, (1 << 8) | (1 << 9) | (1 << 10));
  FieldCodec<LayerMask>::Read(nlohmann::json("Ground"), mask, ctx);
  EXPECT_EQ(mask.value, 1 << 9);
  FieldCodec<LayerMask>::Read(nlohmann::json(6), mask, ctx);
  EXPECT_EQ(mask.value, 6);
  EXPECT_THROW(FieldCodec<LayerMask>::Read(nlohmann::json("Lava"), mask, ctx), ContentError);

  // A settings file naming an unknown layer fails with the field named.
  const auto file = std::filesystem::temp_directory_path() / "flockrun_physics_bad.json";
  std::ofstream(file) << R"({"layers": {"Player": 8}, "noCollision": [["Player", "Lava"]]})";
  try {
    PhysicsSettings::Load(file);
    ADD_FAILURE() << "expected a content error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.field(), "noCollision[0]");
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace fr::test
