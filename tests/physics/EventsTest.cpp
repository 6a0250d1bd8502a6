#include "physics/PhysicsScene.h"

namespace fr::test {
namespace {

using Events = PhysicsScene;

/// Moves its object by code every physics step, as the runners and rolling hazards do.
class Mover : public Component {
 public:
  Vec3 step{0, 0, 0.1f};
  void FixedUpdate() override { transform().Translate(step, true); }
};

TEST_F(Events, TriggersReportOneEnterAndOneExitPerCrossingToBothSides) {
  Physics::SetGravity(Vec3(0));
  struct Case {
    const char* what;
    bool body, kinematic;
    int expected;  // enters (and exits) per crossing
  };
  const Case cases[] = {
      {"kinematic body", true, true, 1},
      {"dynamic body", true, false, 1},
      {"static collider: no body on either side, no events", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* gate = Box("Gate", {0, 0, 5}, {2, 2, 1}, "Trigger", true);
    auto* gateLog = gate->AddComponent<Recorder>();
    GameObject* runner = Ball("Mover", {0, 0, 0}, 0.25f, c.body, c.kinematic);
    auto* runnerLog = runner->AddComponent<Recorder>();
    auto* mover = runner->AddComponent<Mover>();
    Step(100);  // through the gate to z = 10
    mover->step = -mover->step;
    Step(100);  // and back
    const int n = 2 * c.expected;
    EXPECT_EQ(gateLog->Count("enter Mover"), n);
    EXPECT_EQ(gateLog->Count("exit Mover"), n);
    EXPECT_EQ(runnerLog->Count("enter Gate"), n);
    EXPECT_EQ(runnerLog->Count("exit Gate"), n);
    if (c.expected > 0) {
      EXPECT_EQ(gateLog->calls.front(), "enter Mover");
    }
    EXPECT_EQ(gateLog->calls.size(), size_t(2 * n));  // nothing else, no solid contact
    engine.DestroyImmediate(gate);
    engine.DestroyImmediate(runner);
  }
}

TEST_F(Events, ATriggerIsEnteredOnlyByRealOverlapNotByNearness) {
  Physics::SetGravity(Vec3(0));
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, "Trigger", true);
  auto* zoneLog = zone->AddComponent<Recorder>();
  const float r = 0.25f;
  // Bullet keeps contact points up to a small distance apart (0.005 for this ball); 0.002 is
  // within it.
  const float corner = 1 + (r + 0.002f) / std::sqrt(3.0f);  // off the corner, boxes overlapping
  struct Place {
    Vec3 centre;
    int enters;
  };
  const Place places[] = {
      {{1 + r + 0.002f, 0, 0}, 0},  // just off a face
      {{corner, corner, corner}, 0},
      {{1 + r - 0.01f, 0, 0}, 1},  // 0.01 into it
  };
  GameObject* ball = Ball("Ball", {5, 0, 0}, r, true, true);
  for (const Place& p : places) {
    ball->transform().localPosition = p.centre;
    Step(3);
    EXPECT_EQ(zoneLog->Count("enter"), p.enters) << p.centre.x;
  }
}

TEST_F(Events, TriggerOnAChildOfABodyAlsoTellsTheBodysObject) {
  // An idle runner's attach volume: a trigger child of the runner's own body.
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, "Ground");
  GameObject* idle = Runner("Idle", {0, 0, 5});
  auto* idleLog = idle->AddComponent<Recorder>();
  GameObject* volume = Box("Attach", {0, 0.5f, 0}, {2, 1, 2}, "Trigger", true);
  volume->transform().SetParent(&idle->transform(), false);
  auto* volumeLog = volume->AddComponent<Recorder>();
  GameObject* lead = Runner("Lead", {0, 0, 0}, true);
  lead->AddComponent<Mover>();
  Step(40);
  EXPECT_EQ(volumeLog->Count("enter Lead"), 1);
  EXPECT_EQ(idleLog->Count("enter Lead"), 1);     // the body's object hears its trigger's entries
  EXPECT_EQ(volumeLog->Count("enter Floor"), 0);  // the Trigger and Ground layers do not meet
  EXPECT_EQ(idleLog->Count("enter"), 1);
}

TEST_F(Events, ASwitchedOffBodyReportsNothingAndEntersAgainWhenSwitchedOnInside) {
  Physics::SetGravity(Vec3(0));
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, "Trigger", true);
  auto* zoneLog = zone->AddComponent<Recorder>();
  GameObject* body = Ball("Body", {0, 0, -5}, 0.25f, true, true);
  auto* bodyLog = body->AddComponent<Recorder>();
  body->SetActive(false);
  for (float z = -5; z <= 5; z += 0.5f) {  // carried through the zone while off
    body->transform().localPosition.z = z;
    Step();
  }
  EXPECT_TRUE(zoneLog->calls.empty());
  EXPECT_TRUE(bodyLog->calls.empty());

  body->transform().localPosition.z = 0;
  body->SetActive(true);
  EXPECT_TRUE(zoneLog->calls.empty());  // not before the next step
  Step();
  EXPECT_EQ(zoneLog->calls, std::vector<std::string>{"enter Body"});
  body->SetActive(false);  // leaves without an exit
  Step(3);
  body->SetActive(true);
  Step(3);
  EXPECT_EQ(zoneLog->calls, (std::vector<std::string>{"enter Body", "enter Body"}));
  EXPECT_EQ(bodyLog->calls, (std::vector<std::string>{"enter Zone", "enter Zone"}));
}

TEST_F(Events, CollidersDisabledOrDestroyedInsideATriggerLeaveWithoutExit) {
  Physics::SetGravity(Vec3(0));
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, "Trigger", true);
  auto* zoneLog = zone->AddComponent<Recorder>();
  GameObject* a = Ball("A", {0, 0, 0}, 0.25f);
  GameObject* b = Ball("B", {1, 0, 0}, 0.25f);
  Step();
  EXPECT_EQ(zoneLog->calls, (std::vector<std::string>{"enter A", "enter B"}));
  auto* aCollider = a->GetComponent<SphereCollider>();
  aCollider->SetEnabled(false);
  engine.Destroy(b);
  Step(5);
  EXPECT_EQ(zoneLog->Count("exit"), 0);
  aCollider->SetEnabled(true);
  Step();
  EXPECT_EQ(zoneLog->Count("enter A"), 2);

  // A collider created inside the trigger enters it at the next step.
  GameObject* c = Ball("C", {-1, 0, 0}, 0.25f);
  EXPECT_EQ(zoneLog->Count("enter C"), 0);
  Step();
  EXPECT_EQ(zoneLog->Count("enter C"), 1);
  // The trigger itself switched off: no exits for what was inside, and entries again on return.
  zone->SetActive(false);
  Step(2);
  zone->SetActive(true);
  Step();
  EXPECT_EQ(zoneLog->Count("exit"), 0);
  EXPECT_EQ(zoneLog->Count("enter A"), 3);
  EXPECT_EQ(zoneLog->Count("enter C"), 2);
  (void)c;
}

/// Switches its own object off when something enters, as pickups and one-shot volumes do.
class OneShot : public Component {
 public:
  int fired = 0;
  void OnTriggerEnter(Collider& other) override {
    ++fired;
    gameObject().SetActive(false);
    Engine::Get().Destroy(&other.gameObject());
  }
};

TEST_F(Events, HandlersMaySwitchOffAndDestroyWhatTheyMeet) {
  Physics::SetGravity(Vec3(0));
  GameObject* coin = Box("Coin", {0, 0, 0}, {3, 3, 3}, "Trigger", true);
  auto* shot = coin->AddComponent<OneShot>();
  std::vector<Ref<Recorder>> logs;
  for (int i = 0; i < 3; ++i)
    logs.emplace_back(Ball("Runner" + std::to_string(i), {0.6f * i, 0, 0}, 0.25f)->AddComponent<Recorder>());
  Step(3);
  EXPECT_EQ(shot->fired, 1);  // three entered in the same step; the coin was gone after the first
  int alive = 0;
  for (const auto& r : logs)
    if (r) {
      ++alive;
      EXPECT_EQ(r->Count("enter Coin"), 0) << r->gameObject().name;  // told nothing by a coin already off
    }
  EXPECT_EQ(alive, 2);  // the one that took the coin is gone
  EXPECT_EQ(World().TouchingPairCount(), 0);
}

TEST_F(Events, CollisionEnterReachesBothSidesOncePerContact) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  auto* floorLog = floor->AddComponent<Recorder>();
  GameObject* ball = Ball("Ball", {0, 2, 0}, 0.5f);
  auto* ballLog = ball->AddComponent<Recorder>();
  Step(150);  // falls, lands, rests
  ASSERT_EQ(ballLog->calls, std::vector<std::string>{"hit Floor"});
  ASSERT_EQ(floorLog->calls, std::vector<std::string>{"hit Ball"});
  const Collision& onBall = ballLog->hits[0];
  EXPECT_EQ(onBall.gameObject, floor);
  EXPECT_EQ(onBall.rigidbody, nullptr);
  EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-3f);   // from the floor toward the ball
  EXPECT_GT(onBall.relativeVelocity.y, 4.0f);  // the floor rises toward the falling ball
  EXPECT_NEAR(onBall.point.y, 0.0f, 0.05f);
  const Collision& onFloor = floorLog->hits[0];
  EXPECT_EQ(onFloor.gameObject, ball);
  EXPECT_EQ(onFloor.rigidbody, ball->GetComponent<Rigidbody>());
  EXPECT_NEAR(onFloor.normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(onFloor.relativeVelocity.y, -onBall.relativeVelocity.y, 1e-4f);
}

/// Switches off contacts with whatever it hits, as a rival does with the runners it meets.
class PassThroughOnHit : public Component {
 public:
  void OnCollisionEnter(Collision& c) override { Physics::IgnoreCollision(*GetComponent<Collider>(), *c.collider); }
};

TEST_F(Events, IgnoredPairsAndNonCollidingLayersPassThroughEachOther) {
  Physics::SetGravity(Vec3(0));
  struct Case {
    const char* what;
    const char* layerA;
    const char* layerB;
    bool ignoreBefore, ignoreOnHit;
    bool passes;
    int hits;
  };
  const Case cases[] = {
      {"colliding layers", "Player", "Enemy", false, false, false, 1},
      {"IgnoreCollision beforehand", "Player", "Enemy", true, false, true, 0},
      {"IgnoreCollision at the first contact", "Player", "Enemy", false, true, true, 1},
      {"Player and Player do not collide", "Player", "Player", false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* a = Runner("A", {-2, 0, 0}, false, c.layerA);
    GameObject* b = Runner("B", {2, 0, 0}, false, c.layerB);
    auto* aLog = a->AddComponent<Recorder>();
    if (c.ignoreBefore) Physics::IgnoreCollision(*a->GetComponent<Collider>(), *b->GetComponent<Collider>());
    if (c.ignoreOnHit) a->AddComponent<PassThroughOnHit>();
    a->AddComponent<Mover>()->step = {0.08f, 0, 0};  // both run at each other by code
    b->AddComponent<Mover>()->step = {-0.08f, 0, 0};
    Step(60);
    EXPECT_EQ(a->transform().position().x > b->transform().position().x, c.passes);
    EXPECT_EQ(aLog->Count("hit B"), c.hits);
    EXPECT_EQ(Physics::GetIgnoreCollision(*a->GetComponent<Collider>(), *b->GetComponent<Collider>()),
              c.ignoreBefore || c.ignoreOnHit);
    engine.DestroyImmediate(a);
    engine.DestroyImmediate(b);
  }
}

TEST_F(Events, ATriggerCarriedByTheStepEntersInTheStepItArrives) {
  // A trigger volume rides along when the step itself moves a body: its own (a runner pushed
  // by velocity) or a body further up (a seat on a moving cart). Its entry comes in the step
  // whose end finds it touching the wall, never a step late.
  Physics::SetGravity(Vec3(0));
  struct Case {
    const char* what;
    bool seat;  // the volume sits on a kinematic seat, itself a body, on the cart
  };
  const Case cases[] = {{"the volume's own body moves", false}, {"a body above the volume's own body moves", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The wall and the cart's own parts are on layers that do not meet (Player, Debris), so
    // only the volume (Default) touches the wall.
    GameObject* wall = Box("Wall", {0, 0, 4.55f}, {4, 4, 1}, "Player");
    GameObject* cart = Ball("Cart", {0, 0, 0}, 0.25f);
    cart->layer = LayerMask::NameToLayer("Debris");
    GameObject* holder = cart;
    if (c.seat) {
      holder = Ball("Seat", {0, 0, 0}, 0.1f, true, true);
      holder->layer = LayerMask::NameToLayer("Player");
      holder->transform().SetParent(&cart->transform(), false);
    }
    GameObject* volume = Box("Volume", {0, 0, 0}, {1, 1, 1}, "Default", true);
    volume->transform().SetParent(&holder->transform(), false);
    auto* log = volume->AddComponent<Recorder>();
    Step();
    cart->GetComponent<Rigidbody>()->SetVelocity(Vec3(0, 0, 5));  // 0.1 m a step
    int expected = -1, entered = -1;
    for (int i = 0; i < 60 && entered < 0; ++i) {
      Step();
      const float front = volume->transform().position().z + 0.5f;
      if (expected < 0 && front >= 4.05f) expected = i;
      if (log->Count("enter Wall") > 0) entered = i;
    }
    EXPECT_GT(expected, 10);
    EXPECT_EQ(entered, expected);
    EXPECT_EQ(log->Count("enter Wall"), 1);
    engine.DestroyImmediate(wall);
    engine.DestroyImmediate(cart);
  }
}

TEST_F(Events, LayersChangedAtRunTimeDecideWhatMeetsFromTheNextStep) {
  // A blasted runner moves to the Debris layer, which no trigger meets; a volume may be moved to
  // another layer too. Either side's change counts at the next step, with an exit when a pair
  // inside stops meeting and an entry when it starts.
  Physics::SetGravity(Vec3(0));
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, "Trigger", true);
  auto* zoneLog = zone->AddComponent<Recorder>();
  GameObject* runner = Ball("Runner", {0, 0, 0}, 0.25f);
  runner->layer = LayerMask::NameToLayer("Debris");
  Step(2);
  EXPECT_TRUE(zoneLog->calls.empty());
  struct Change {
    GameObject* who;
    const char* layer;
    const char* heard;
  };
  const Change changes[] = {
      {runner, "Enemy", "enter Runner"},
      {zone, "Debris", "exit Runner"},
      {zone, "Trigger", "enter Runner"},
      {runner, "Debris", "exit Runner"},
  };
  std::vector<std::string> expected;
  for (const Change& c : changes) {
    SCOPED_TRACE(std::string(c.who->name) + " to " + c.layer);
    c.who->layer = LayerMask::NameToLayer(c.layer);
    Step();
    expected.push_back(c.heard);
    EXPECT_EQ(zoneLog->calls, expected);
  }
  // The layers' pairing itself changed, in this world only, with nobody moving layers.
  const int trigger = LayerMask::NameToLayer("Trigger"), debris = LayerMask::NameToLayer("Debris");
  for (const bool meet : {true, false}) {
    Physics::IgnoreLayerCollision(trigger, debris, !meet);
    Step();
    expected.push_back(meet ? "enter Runner" : "exit Runner");
    EXPECT_EQ(zoneLog->calls, expected);
  }
}

TEST_F(Events, AColliderCrossingFromOneVolumeIntoTheNextHearsTheExitBeforeTheEntry) {
  // Two volumes side by side and a runner moved by code from the first into the second in one
  // step: that step's exits come before its entries, on both sides.
  Physics::SetGravity(Vec3(0));
  Box("First", {0, 0, 0}, {2, 2, 2}, "Trigger", true);
  Box("Second", {0, 0, 2.5f}, {2, 2, 2}, "Trigger", true);
  GameObject* runner = Runner("Runner", {0, -0.5f, 0}, true);
  auto* runnerLog = runner->AddComponent<Recorder>();
  Step(2);
  runner->transform().localPosition.z = 2.5f;
  Step();
  EXPECT_EQ(runnerLog->calls, (std::vector<std::string>{"enter First", "exit First", "enter Second"}));
}

TEST_F(Events, AVolumeResizedOrReplacedWhereItStandsIsJudgedAgain) {
  // Neither side moves: what changes is the volume's shape, and a pair that stood still keeps
  // no answer from the step before for a shape it no longer has. The ball sits off the
  // volume's corner, where their boxes overlap whether the shapes do or not.
  Physics::SetGravity(Vec3(0));
  const float r = 0.25f, c = 1 + (r + 0.05f) / std::sqrt(3.0f);
  GameObject* ball = Ball("Ball", {c, c, c}, r, true, true);
  auto* ballLog = ball->AddComponent<Recorder>();
  const Vec3 apart(2, 2, 2), over(2.2f, 2.2f, 2.2f);  // corner 0.05 short of the ball, 0.12 into it
  GameObject* zone = Box("Zone", {0, 0, 0}, apart, "Trigger", true);
  auto* box = zone->GetComponent<BoxCollider>();
  Step(3);
  EXPECT_EQ(ballLog->calls.size(), 0u);
  box->size = over;
  Step(3);
  box->size = apart;
  Step(3);
  EXPECT_EQ(ballLog->calls, (std::vector<std::string>{"enter Zone", "exit Zone"}));

  // Switched off over the ball and on again at once with another size: a new shape, short of
  // the ball, then over it.
  for (const Vec3& size : {apart, over}) {
    box->size = over;
    Step(2);
    box->SetEnabled(false);
    box->size = size;
    box->SetEnabled(true);
    Step(2);
  }
  EXPECT_EQ(ballLog->calls,
            (std::vector<std::string>{"enter Zone", "exit Zone", "enter Zone", "enter Zone", "enter Zone"}));
}

}  // namespace
}  // namespace fr::test
