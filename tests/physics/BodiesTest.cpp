#include <nlohmann/json.hpp>

#include "physics/PhysicsScene.h"
#include "platform/core/TypeRegistry.h"

namespace fr::test {
namespace {

using Bodies = PhysicsScene;

TEST_F(Bodies, RunnerCapsuleSettlesOnTheFloorAndItsGroundRayHits) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, "Ground");
  GameObject* runner = Runner("Runner", {0, 2, 0});
  Step(100);
  auto* rb = runner->GetComponent<Rigidbody>();
  EXPECT_LT(glm::length(rb->velocity()), 0.05f);
  EXPECT_NEAR(runner->transform().position().y, 0.0f, 0.02f);
  EXPECT_EQ(runner->transform().rotation(), Quat(1, 0, 0, 0));  // rotation frozen, never written

  // The runner's ground ray: from the feet region straight down, 0.35 long, against the floors.
  const Vec3 feet = runner->transform().position() + Vec3(0, 0.1f, 0);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(feet, Vec3(0, -1, 0), hit, 0.35f, LayerMask::GetMask("Ground")));
  EXPECT_EQ(hit.collider.Get(), floor->GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.distance, 0.1f, 0.02f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_EQ(hit.rigidbody(), nullptr);
  // The same ray on every layer still finds the floor: the runner's own capsule holds the origin.
  ASSERT_TRUE(Physics::Raycast(feet, Vec3(0, -1, 0), hit, 0.35f, Physics::AllLayers));
  EXPECT_EQ(hit.collider.Get(), floor->GetComponent<BoxCollider>());
}

TEST_F(Bodies, RoundShapesRestOnTurnedBoxesAndAreHeldOutOfWalls) {
  // A floor tilted 10 degrees about x (too little to slide down) and turned about y.
  GameObject* floor = Box("Floor", {0, 0, 0}, {10, 1, 10}, "Ground");
  floor->transform().SetLocalEulerAngles({10, 30, 0});
  GameObject* runner = Runner("Runner", {0, 2, 0});
  GameObject* log = Runner("Log", {2, 2, 2});  // a capsule lying along the slope's level line
  log->transform().localRotation = floor->transform().localRotation;
  log->GetComponent<CapsuleCollider>()->direction = 0;
  log->GetComponent<CapsuleCollider>()->center = Vec3(0);
  GameObject* ball = Ball("Ball", {-2, 2, -2}, 0.3f);
  ball->GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
  Step(150);
  const Vec3 n = floor->transform().up();
  const Vec3 top = floor->transform().TransformPoint({0, 0.5f, 0});
  const auto height = [&](const Vec3& p) { return glm::dot(p - top, n); };
  EXPECT_NEAR(height(runner->transform().TransformPoint({0, 0.25f, 0})), 0.25f, 0.02f);  // its lower cap
  EXPECT_NEAR(height(log->transform().TransformPoint({0.25f, 0, 0})), 0.25f, 0.02f);     // both ends down
  EXPECT_NEAR(height(log->transform().TransformPoint({-0.25f, 0, 0})), 0.25f, 0.02f);
  EXPECT_NEAR(height(ball->transform().position()), 0.3f, 0.02f);
  for (GameObject* o : {runner, log, ball})
    EXPECT_LT(glm::length(o->GetComponent<Rigidbody>()->velocity()), 0.05f) << o->name;

  // Pushed into a wall by code every step, a runner stays out of it.
  GameObject* wall = Box("Wall", {20.5f, 1, 0}, {1, 4, 4});
  GameObject* pusher = Runner("Pusher", {19, 0, 0});
  pusher->GetComponent<Rigidbody>()->useGravity = false;
  for (int i = 0; i < 40; ++i) {
    pusher->transform().Translate({0.05f, 0, 0}, true);
    Step();
  }
  EXPECT_LT(pusher->transform().position().x, 20.0f - 0.25f + 0.07f);
  // Put right inside a box, a ball is pushed out.
  GameObject* stuck = Ball("Stuck", {20.6f, 1, 0.3f}, 0.2f);
  stuck->GetComponent<Rigidbody>()->useGravity = false;
  Step(30);
  EXPECT_FALSE(wall->GetComponent<BoxCollider>()->bounds().Contains(stuck->transform().position()));
}

TEST_F(Bodies, TransformsMovedByCodeMoveTheirBodies) {
  Physics::SetGravity(Vec3(0));
  GameObject* dyn = Runner("Dynamic", {0, 0, 0});
  GameObject* kin = Runner("Kinematic", {5, 0, 0}, true);
  auto* rb = dyn->GetComponent<Rigidbody>();
  rb->SetVelocity({0, 0, 5});
  Step();
  dyn->transform().Translate({10, 0, 0}, true);  // placed by code: velocity kept
  kin->transform().Translate({0, 3, 0}, true);
  Step();
  EXPECT_NEAR(dyn->transform().position().x, 10.0f, 1e-5f);
  EXPECT_NEAR(dyn->transform().position().z, 0.2f, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 5.0f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast({0, 0.5f, -2}, {0, 0, 1}, 4.0f));  // nothing left at the old spot
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 3.5f, -2}, {0, 0, 1}, hit, 4.0f));
  EXPECT_EQ(hit.collider->gameObject().name, "Kinematic");

  // MovePosition makes a kinematic body travel there in one step, at the speed that takes.
  kin->GetComponent<Rigidbody>()->MovePosition({5, 3, 1});
  Step();
  EXPECT_NEAR(kin->transform().position().z, 1.0f, 1e-5f);
  EXPECT_NEAR(kin->GetComponent<Rigidbody>()->velocity().z, 1.0f / 0.02f, 0.1f);
}

TEST_F(Bodies, ConstraintsHoldLockedAxesAgainstGravityAndPushes) {
  struct Case {
    int constraints;
    bool gravity;
    Vec3 moves;  // 1 where the body must move
  };
  const Case cases[] = {
      {RigidbodyConstraints::FreezeAll, true, {0, 0, 0}},
      {RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
           RigidbodyConstraints::FreezeRotation,
       false,
       {0, 1, 0}},
      {RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation, true, {1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.constraints);
    GameObject* o = Runner("Body", {0, 5, 0});
    auto* rb = o->GetComponent<Rigidbody>();
    rb->constraints = c.constraints;
    rb->useGravity = c.gravity;
    const Quat turn = o->transform().rotation();
    rb->AddForce({3, 3, 3}, ForceMode::Impulse);
    rb->AddExplosionForce(500, {-1, 4, -1}, 10, 1);
    rb->SetAngularVelocity({2, 2, 2});
    Step(20);
    const Vec3 p = o->transform().position();
    for (int axis = 0; axis < 3; ++axis) {
      const float start = axis == 1 ? 5.0f : 0.0f;
      if (c.moves[axis] > 0) {
        EXPECT_GT(std::abs(p[axis] - start), 0.1f) << "axis " << axis;
      } else {
        EXPECT_EQ(p[axis], start) << "axis " << axis;
      }
    }
    EXPECT_EQ(o->transform().rotation(), turn);
    engine.DestroyImmediate(o);
  }
  // Clearing the locks lets a held body fall again.
  GameObject* o = Runner("Held", {0, 5, 0});
  auto* rb = o->GetComponent<Rigidbody>();
  rb->constraints = RigidbodyConstraints::FreezeAll;
  Step(10);
  EXPECT_EQ(o->transform().position().y, 5.0f);
  rb->constraints = RigidbodyConstraints::None;
  Step(10);
  EXPECT_LT(o->transform().position().y, 4.9f);
}

TEST_F(Bodies, ExplosionFallsLinearlyToZeroAtItsRadiusAndLiftsByItsUpwardModifier) {
  Physics::SetGravity(Vec3(0));
  const float dt = Time::fixedDeltaTime;
  struct Case {
    float distance, radius, upward;
    ForceMode mode;
    Vec3 expected;  // velocity after one step, body of 2 kg, force 100, centre on the -x side
  };
  const float lifted = 0.5f * 100 * dt / 2 / std::sqrt(2.0f);
  const Case cases[] = {
      {5, 10, 0, ForceMode::Force, {100 * 0.5f * dt / 2, 0, 0}},
      {10, 10, 0, ForceMode::Force, {0, 0, 0}},           // at the radius: nothing
      {12, 10, 0, ForceMode::Force, {0, 0, 0}},           // beyond it: nothing
      {5, 10, 5, ForceMode::Force, {lifted, lifted, 0}},  // centre lowered by 5: pushed up at 45°
      {5, 0, 0, ForceMode::Force, {100 * dt / 2, 0, 0}},  // radius 0: full strength anywhere
      {5, 10, 0, ForceMode::Impulse, {100 * 0.5f / 2, 0, 0}},
      {5, 10, 0, ForceMode::VelocityChange, {100 * 0.5f, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.distance << " radius " << c.radius << " up " << c.upward);
    GameObject* o = Ball("Crate", {0, 0, 0}, 0.5f);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->mass = 2;
    Step();
    rb->AddExplosionForce(100, {-c.distance, 0, 0}, c.radius, c.upward, c.mode);
    if (c.mode == ForceMode::Force) {
      EXPECT_EQ(rb->velocity(), Vec3(0));  // a force acts over the step
    }
    Step();
    EXPECT_NEAR(rb->velocity().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, c.expected.y, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, c.expected.z, 1e-4f);
    engine.DestroyImmediate(o);
  }
}

TEST_F(Bodies, ChildCollidersMoveWithTheirBodyAsOneShape) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* cart = engine.CreateObject("Cart");
  cart->transform().localPosition = {0, 3, 0};
  auto* rb = cart->AddComponent<Rigidbody>();
  rb->constraints = RigidbodyConstraints::FreezeRotation;
  GameObject* left = engine.CreateObject("Left", cart);
  left->transform().localPosition = {-1, 0, 0};
  left->AddComponent<BoxCollider>();
  GameObject* right = engine.CreateObject("Right", cart);
  right->transform().localPosition = {1, 0, 0};
  right->transform().localScale = {1, 2, 1};  // 2 tall: reaches 0.5 lower than Left
  right->AddComponent<BoxCollider>();
  Step(120);
  EXPECT_EQ(World().ObjectCount(), 2);                       // the floor and one body
  EXPECT_NEAR(cart->transform().position().y, 1.0f, 0.02f);  // resting on the tall box
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-1, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Left");
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_NEAR(hit.point.y, cart->transform().position().y + 0.5f, 0.01f);
  // A child switched off leaves the shape: the body falls until the short box lands.
  right->SetActive(false);
  Step(120);
  EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.02f);
}

/// The name of the static box a ray straight down at (x, z) meets, or "" (rays see the poses
/// of the last step).
std::string BoxBelow(float x, float z) {
  RaycastHit hit;
  return Physics::Raycast({x, 5, z}, {0, -1, 0}, hit, 10.0f) ? hit.collider->gameObject().name : "";
}

// Static colliders have no body: code moves them by writing their transform or any transform
// above them, fields set directly as game code does. Colliders under one parent share what is
// known of the chain above them, so each case moves several siblings at once, and siblings
// that last saw the parent at different times.
TEST_F(Bodies, StaticCollidersFollowCodeThatMovesThemOrAnyObjectAboveThem) {
  GameObject* course = engine.CreateObject("Course");
  GameObject* section = engine.CreateObject("Section", course);
  GameObject* other = engine.CreateObject("Other");
  other->transform().localPosition = {20, 0, 0};
  const auto piece = [&](const char* name, GameObject* parent, Vec3 local) {
    GameObject* o = engine.CreateObject(name, parent);
    o->transform().localPosition = local;
    o->AddComponent<BoxCollider>();
    return o;
  };
  piece("A", section, {0, 0, 0});
  GameObject* b = piece("B", section, {3, 0, 0});
  piece("C", other, {0, 0, 0});
  Step();
  EXPECT_EQ(BoxBelow(0, 0), "A");
  EXPECT_EQ(BoxBelow(3, 0), "B");

  section->transform().localPosition = {0, 0, 10};  // the parent: both pieces go
  Step();
  EXPECT_EQ(BoxBelow(0, 0), "");
  EXPECT_EQ(BoxBelow(0, 10), "A");
  EXPECT_EQ(BoxBelow(3, 10), "B");

  course->transform().localPosition = {100, 0, 0};  // two levels up
  Step();
  EXPECT_EQ(BoxBelow(0, 10), "");
  EXPECT_EQ(BoxBelow(100, 10), "A");
  EXPECT_EQ(BoxBelow(103, 10), "B");

  // A piece that joins after the parent moved, beside ones that last saw it before: all of
  // them where the parent is now, then all of them back where it was.
  section->transform().localPosition = {0, 0, 20};
  piece("D", section, {-3, 0, 0});
  Step();
  EXPECT_EQ(BoxBelow(100, 20), "A");
  EXPECT_EQ(BoxBelow(103, 20), "B");
  EXPECT_EQ(BoxBelow(97, 20), "D");
  section->transform().localPosition = {0, 0, 10};
  Step();
  EXPECT_EQ(BoxBelow(100, 10), "A");
  EXPECT_EQ(BoxBelow(103, 10), "B");
  EXPECT_EQ(BoxBelow(97, 10), "D");
  EXPECT_EQ(BoxBelow(97, 20), "");

  // Turned and scaled parents carry their pieces; a piece handed to another parent goes there.
  section->transform().localRotation = EulerToQuat({0, 90, 0});  // local +x now points along -z
  section->transform().localScale = {2, 2, 2};
  b->transform().SetParent(&other->transform(), false);  // keeps its local (3, 0, 0)
  Step();
  EXPECT_EQ(BoxBelow(100, 10), "A");
  EXPECT_EQ(BoxBelow(100, 16), "D");  // (-3, 0, 0) turned and doubled
  EXPECT_EQ(BoxBelow(103, 10), "");
  EXPECT_EQ(BoxBelow(23, 0), "B");
  EXPECT_EQ(BoxBelow(20, 0), "C");
  // Written and put back between two steps: nothing moves.
  course->transform().localPosition = {0, 0, 0};
  course->transform().localPosition = {100, 0, 0};
  Step();
  EXPECT_EQ(BoxBelow(100, 16), "D");
}

/// Poses of a small pile after `steps`: boxes knocked over by an explosion, runners falling
/// onto them, one moved by code every step.
std::vector<Vec3> RunPile(int steps) {
  Engine engine;
  RegisterPhysicsTypes();
  GameObject* floor = engine.CreateObject("Floor");
  floor->transform().localPosition = {0, -0.5f, 0};
  floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
  std::vector<Transform*> bodies;
  for (int i = 0; i < 6; ++i) {
    GameObject* box = engine.CreateObject("Box");
    box->transform().localPosition = {0.3f * float(i % 2), 0.5f + 1.01f * float(i), 0};
    box->AddComponent<Rigidbody>();
    box->AddComponent<BoxCollider>();
    bodies.push_back(&box->transform());
    GameObject* runner = engine.CreateObject("Runner");
    runner->transform().localPosition = {1.5f, 1 + 0.7f * float(i), 0.2f * float(i)};
    runner->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    auto* cap = runner->AddComponent<CapsuleCollider>();
    cap->radius = 0.25f;
    cap->height = 1;
    bodies.push_back(&runner->transform());
  }
  for (int i = 0; i < steps; ++i) {
    if (i == 20)
      for (Transform* t : bodies) t->GetComponent<Rigidbody>()->AddExplosionForce(300, {-2, 0, 1}, 10, 1);
    bodies[1]->Translate({0.02f, 0, 0.01f}, true);
    engine.Frame(Time::fixedDeltaTime);
  }
  std::vector<Vec3> out;
  for (Transform* t : bodies) {
    out.push_back(t->position());
    out.push_back(t->eulerAngles());
  }
  return out;
}

TEST(BodiesRepeat, TheSameSceneRunsTheSameWayEveryTime) {
  const std::vector<Vec3> first = RunPile(150);
  EXPECT_EQ(RunPile(150), first);  // bit for bit
  EXPECT_NE(RunPile(149), first);  // and the pile was still moving
}

TEST_F(Bodies, ContentNamesTheTypesAndInstantiateCopiesTheirFields) {
  const nlohmann::json fields = {
      {"Rigidbody",
       {{"mass", 3.5},
        {"useGravity", false},
        {"isKinematic", true},
        {"constraints", 112},
        {"drag", 0.5},
        {"angularDrag", 2}}},
      {"CapsuleCollider",
       {{"isTrigger", true}, {"center", {0, 0.5, 0}}, {"radius", 0.25}, {"height", 1}, {"direction", 2}}},
      {"BoxCollider", {{"center", {1, 2, 3}}, {"size", {4, 5, 6}}}},
      {"SphereCollider", {{"radius", 0.75}}},
  };
  std::unique_ptr<GameObject> tmpl = engine.CreateDetached("Template");
  for (const auto& [type, values] : fields.items()) {
    const TypeInfo* info = TypeRegistry::Find(type);
    ASSERT_NE(info, nullptr) << type;
    Component* c = tmpl->AddComponent(info->create());
    for (const auto& [name, value] : values.items()) {
      const FieldInfo* f = info->FindField(name);
      ASSERT_NE(f, nullptr) << type << "." << name;
      ReadContext ctx;
      f->read(*c, value, ctx);
    }
  }
  GameObject* copy = engine.Instantiate(*tmpl);
  auto* rb = copy->GetComponent<Rigidbody>();
  EXPECT_EQ(rb->mass, 3.5f);
  EXPECT_FALSE(rb->useGravity);
  EXPECT_TRUE(rb->isKinematic);
  EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(rb->drag, 0.5f);
  EXPECT_EQ(rb->angularDrag, 2.0f);
  auto* cap = copy->GetComponent<CapsuleCollider>();
  EXPECT_TRUE(cap->isTrigger);
  EXPECT_EQ(cap->center, Vec3(0, 0.5f, 0));
  EXPECT_EQ(cap->radius, 0.25f);
  EXPECT_EQ(cap->height, 1.0f);
  EXPECT_EQ(cap->direction, 2);
  EXPECT_EQ(copy->GetComponent<BoxCollider>()->size, Vec3(4, 5, 6));
  EXPECT_EQ(copy->GetComponent<BoxCollider>()->center, Vec3(1, 2, 3));
  EXPECT_EQ(copy->GetComponent<SphereCollider>()->radius, 0.75f);
  Step();
  EXPECT_TRUE(rb->IsInWorld());
  EXPECT_TRUE(cap->IsInWorld());
}

}  // namespace
}  // namespace fr::test
