// The Animator at run time: parameters by name and id, triggers, speed, controller swaps,
// clip events, poses and what it gives back when a state stops animating something.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "anim/AnimTestContent.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

using namespace fr;

namespace {

/// Receives clip events and alpha on the figure's root.
class EventSink : public Component {
 public:
  std::vector<int> ends;
  int swings = 0;
  std::vector<float> alphas;
  bool playIdleOnEnd = false;
  void OnClipEnd(int arg) {
    ends.push_back(arg);
    if (playIdleOnEnd) GetComponent<Animator>()->Play("Idle");
  }
  void OnSwing() { ++swings; }
  void SetAlpha(float a) { alphas.push_back(a); }
};

constexpr const char* kTestController = R"({
  "defaultState": "Idle",
  "parameters": {
    "Grounded": "bool",
    "Jump": "trigger",
    "Mode": {"type": "int", "default": 0},
    "Shared": {"type": "bool", "default": false},
    "Go": "trigger"
  },
  "anyState": [{"to": "End", "conditions": ["Mode == 3"]}],
  "states": {
    "Idle": {"clip": "test/Swing", "transitions": [{"to": "Run", "conditions": ["Grounded"]}]},
    "Run": {"clip": "test/Run",
            "transitions": [{"to": "Jump", "conditions": ["Jump"]}, {"to": "Idle", "conditions": ["!Grounded"]},
                            {"to": "Reach", "conditions": ["Go"], "duration": 0.5}]},
    "Jump": {"clip": {"length": 0.5,
                      "tracks": [{"path": "Body", "property": "localPosition.y", "offset": true,
                                  "keys": [[0, 0], [0.25, 1], [0.5, 0]]}],
                      "events": [{"time": 0.5, "function": "OnClipEnd", "arg": 7}]},
             "transitions": [{"to": "Run", "hasExitTime": true}]},
    "Reach": {"clip": {"loop": true, "tracks": [{"path": "Arm", "property": "localEulerAngles", "keys": [[0, 80, 0, 0]]}]}},
    "End": {}
  }
})";

constexpr const char* kSwingClip = R"({
  "loop": true, "length": 0.5,
  "tracks": [
    {"path": "Arm", "property": "localEulerAngles.x", "keys": [[0, 0], [0.25, 40], [0.5, 0]]},
    {"path": "Missing/Hand", "property": "localScale", "keys": [[0, 2, 2, 2]]}
  ],
  "events": [{"time": 0.25, "function": "OnSwing"}]
})";

constexpr const char* kRunClip = R"({
  "loop": true, "length": 0.4,
  "tracks": [
    {"path": "Arm", "property": "localEulerAngles.z", "keys": [[0, -20], [0.2, 20], [0.4, -20]]},
    {"path": "Flag", "property": "active", "keys": [[0, 1], [0.2, 0]]},
    {"path": "", "property": "alpha", "keys": [[0, 0], [0.4, 1]]}
  ]
})";

constexpr const char* kOtherController = R"({
  "defaultState": "Hold",
  "parameters": {"Shared": "bool", "Pose": "int"},
  "states": {"Hold": {"clip": {"tracks": [{"path": "Leg", "property": "localEulerAngles.x", "keys": [[0, 30]]}]}}}
})";

Vec3 Euler(const Transform& t) {
  Vec3 e = QuatToEuler(t.localRotation);
  for (int k = 0; k < 3; ++k)
    if (e[k] > 180) e[k] -= 360;
  return e;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAnimTypes();
    Reflect<EventSink>("AnimTestEventSink")
        .Op("OnClipEnd", &EventSink::OnClipEnd)
        .Op("OnSwing", &EventSink::OnSwing)
        .Op("SetAlpha", &EventSink::SetAlpha);
    Log::Clear();
    content.Controller("Test", kTestController);
    content.Controller("Other", kOtherController);
    content.Clip("test/Swing", kSwingClip);
    content.Clip("test/Run", kRunClip);
    figure = engine.CreateObject("Figure");
    arm = &engine.CreateObject("Arm", figure)->transform();
    body = &engine.CreateObject("Body", figure)->transform();
    flag = engine.CreateObject("Flag", figure);
    leg = &engine.CreateObject("Leg", figure)->transform();
    sink = figure->AddComponent<EventSink>();
    animator = figure->AddComponent<Animator>();
    ASSERT_TRUE(animator->SetController("Test"));
  }

  test::AnimTestContent content;
  Engine engine;
  GameObject* figure = nullptr;
  Transform* arm = nullptr;
  Transform* body = nullptr;
  GameObject* flag = nullptr;
  Transform* leg = nullptr;
  EventSink* sink = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, HashedAndNamedParametersAreTheSameParameter) {
  for (bool byId : {false, true}) {
    SCOPED_TRACE(byId ? "set by id" : "set by name");
    animator->Play("Idle");
    animator->SetBool("Grounded", false);
    animator->SetInteger("Mode", 0);
    if (byId)
      animator->SetBool(Animator::StringToHash("Grounded"), true);
    else
      animator->SetBool("Grounded", true);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Grounded")));
    engine.RunFrames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Run");

    if (byId)
      animator->SetInteger(Animator::StringToHash("Mode"), 3);
    else
      animator->SetInteger("Mode", 3);
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("Mode")), 3);
    EXPECT_EQ(animator->GetInteger("Mode"), 3);
    engine.RunFrames(1);
    EXPECT_TRUE(animator->IsInState("End")) << "any-state transition on an int";
  }
  // The id is a fixed function of the name, not of the controller or the run.
  EXPECT_EQ(Animator::StringToHash("Grounded"), AnimParameterHash("Grounded"));
  EXPECT_NE(Animator::StringToHash("LeftWall"), Animator::StringToHash("RightWall"));
  EXPECT_FALSE(Log::Contains("no parameter"));
}

TEST_F(AnimatorTest, TriggerWaitsUntilUsedAndIsConsumedOnce) {
  animator->SetTrigger("Jump");
  engine.RunFrames(5);
  EXPECT_TRUE(animator->IsInState("Idle")) << "no transition from Idle tests Jump";
  EXPECT_TRUE(animator->GetBool("Jump")) << "an unused trigger stays set";
  animator->ResetTrigger("Jump");
  EXPECT_FALSE(animator->GetBool("Jump"));

  animator->SetBool("Grounded", true);
  engine.RunFrames(1);
  ASSERT_TRUE(animator->IsInState("Run"));
  animator->SetTrigger("Jump");
  engine.RunFrames(1);
  EXPECT_TRUE(animator->IsInState("Jump"));
  EXPECT_FALSE(animator->GetBool("Jump")) << "taking the transition consumes the trigger";
  engine.RunFrames(40);  // the 0.5 s jump clip ends and its exit transition returns to Run
  EXPECT_TRUE(animator->IsInState("Run"));
  engine.RunFrames(60);
  EXPECT_TRUE(animator->IsInState("Run")) << "one trigger, one jump";
  EXPECT_EQ(sink->ends, std::vector<int>{7});
}

TEST_F(AnimatorTest, SpeedZeroHoldsPoseAndState) {
  animator->Play("Idle", 0.2f);
  engine.RunFrames(3);
  const Quat held = arm->localRotation;
  const float heldTime = animator->GetNormalizedTime();
  animator->speed = 0;
  animator->SetBool("Grounded", true);
  engine.RunFrames(30);
  EXPECT_EQ(arm->localRotation, held);
  EXPECT_EQ(animator->GetNormalizedTime(), heldTime);
  EXPECT_TRUE(animator->IsInState("Idle")) << "a frozen animator takes no transitions";
  EXPECT_EQ(sink->swings, 0);

  animator->speed = 1.2f;
  engine.RunFrames(1);
  EXPECT_TRUE(animator->IsInState("Run"));
  // Speed scales the clock: 30 frames at 2x move 1 s through a 0.4 s loop.
  animator->speed = 2;
  const float before = animator->GetNormalizedTime();
  engine.RunFrames(30);
  EXPECT_NEAR(animator->GetNormalizedTime() - before, 1.0f / 0.4f, 1e-3f);
}

TEST_F(AnimatorTest, ClipsInterpolateLinearlyAndSkipMissingPaths) {
  struct Case {
    float normalized;
    float armX;
  };
  for (const Case& c : {Case{0, 0}, Case{0.25f, 20}, Case{0.5f, 40}, Case{0.75f, 20}, Case{0.9f, 8}}) {
    animator->Play("Idle", c.normalized);
    EXPECT_NEAR(Euler(*arm).x, c.armX, 1e-3f) << "at normalised time " << c.normalized;
  }
  // "Missing/Hand" has no object: nothing is created, nothing is logged.
  EXPECT_EQ(figure->transform().Find("Missing"), nullptr);
  EXPECT_FALSE(Log::Contains("Missing"));

  // An offset track adds to where the object stood when the state took it over.
  body->localPosition = Vec3(0, 2, 0);
  animator->Play("Jump", 0.5f);
  EXPECT_NEAR(body->localPosition.y, 3.0f, 1e-5f);
}

TEST_F(AnimatorTest, PropertiesAreGivenBackWhenNoStateAnimatesThem) {
  // The rest pose the model had before the animator first took the arm over.
  animator->SetController(std::shared_ptr<const AnimatorController>{});
  arm->SetLocalEulerAngles(Vec3(0, 10, 0));
  ASSERT_TRUE(animator->SetController("Test"));
  animator->Play("Run", 0.75f);  // t = 0.3 s: arm z -> 0, flag off, alpha 0.75
  EXPECT_NEAR(Euler(*arm).z, 0, 1e-3f);
  EXPECT_NEAR(Euler(*arm).y, 10, 1e-3f) << "unanimated Euler parts keep the rest value";
  EXPECT_FALSE(flag->activeSelf());
  ASSERT_FALSE(sink->alphas.empty());
  EXPECT_NEAR(sink->alphas.back(), 0.75f, 1e-5f);

  animator->Play("End");  // animates nothing
  EXPECT_TRUE(flag->activeSelf());
  EXPECT_NEAR(sink->alphas.back(), 1.0f, 1e-5f);
  EXPECT_LT(Angle(arm->localRotation, EulerToQuat(Vec3(0, 10, 0))), 1e-3f);
}

TEST_F(AnimatorTest, CrossFadeBlendsTowardTheNextState) {
  animator->SetBool("Grounded", true);
  engine.RunFrames(1);
  animator->Play("Run", 0.5f);  // arm z = 20 at t = 0.2
  animator->SetTrigger("Go");
  engine.RunFrames(1);
  ASSERT_TRUE(animator->IsInState("Reach"));
  EXPECT_TRUE(animator->IsInTransition());
  engine.RunFrames(15);  // about half of the 0.5 s fade
  const float x = Euler(*arm).x;
  EXPECT_GT(x, 30);
  EXPECT_LT(x, 50);
  engine.RunFrames(30);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(Euler(*arm).x, 80, 0.05f);
}

TEST_F(AnimatorTest, ReplacingTheControllerSwitchesTheSet) {
  animator->SetBool("Shared", true);
  animator->Play("Idle", 0.5f);
  ASSERT_NEAR(Euler(*arm).x, 40, 1e-3f);

  ASSERT_TRUE(animator->SetController("Other"));
  EXPECT_TRUE(animator->IsInState("Hold")) << "the new set starts in its default state";
  EXPECT_EQ(animator->controller.name, "Other");
  EXPECT_TRUE(animator->GetBool("Shared")) << "a parameter both sets have keeps its value";
  EXPECT_FALSE(animator->HasParameter("Grounded"));
  EXPECT_TRUE(animator->HasParameter("Pose"));
  EXPECT_NEAR(Euler(*leg).x, 30, 1e-3f);
  EXPECT_LT(Angle(arm->localRotation, Quat(1, 0, 0, 0)), 1e-3f) << "the old set's limb is given back";

  // Parameters the new set lacks are ignored with one log line, not a crash.
  animator->SetBool("Grounded", true);
  animator->SetBool("Grounded", true);
  EXPECT_EQ(Log::Count("no parameter 'Grounded'"), 1);

  ASSERT_TRUE(animator->SetController("Test"));
  EXPECT_TRUE(animator->IsInState("Idle"));
  engine.RunFrames(1);
  EXPECT_LT(Angle(leg->localRotation, Quat(1, 0, 0, 0)), 1e-3f);
}

TEST_F(AnimatorTest, ClipEventsCallTheNamedOperationOncePerPass) {
  engine.RunFrames(120);  // 2 s of the 0.5 s looping swing, event at 0.25 s of each loop
  EXPECT_EQ(sink->swings, 4);

  animator->SetBool("Grounded", true);
  engine.RunFrames(1);
  animator->SetTrigger("Jump");
  engine.RunFrames(60);
  EXPECT_EQ(sink->ends, std::vector<int>{7}) << "the end event of a one-shot clip fires once";

  // An event may change the state itself; the exit transition must not override it.
  sink->playIdleOnEnd = true;
  animator->SetTrigger("Jump");
  engine.RunFrames(60);
  EXPECT_EQ(sink->ends, (std::vector<int>{7, 7}));
  EXPECT_TRUE(animator->IsInState("Idle") || animator->IsInState("Run"));
  EXPECT_FALSE(animator->IsInState("Jump"));
}

TEST_F(AnimatorTest, SwitchingTheObjectBackOnStartsOverAndDropsTriggers) {
  animator->SetBool("Grounded", true);
  engine.RunFrames(2);
  ASSERT_TRUE(animator->IsInState("Run"));
  animator->SetTrigger("Jump");
  figure->SetActive(false);
  figure->SetActive(true);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_FALSE(animator->GetBool("Jump"));
  EXPECT_TRUE(animator->GetBool("Grounded")) << "bools survive";
  engine.RunFrames(1);
  EXPECT_TRUE(animator->IsInState("Run"));

  // A switched-off animator component leaves the pose where it is.
  animator->Play("Idle", 0.5f);
  animator->SetEnabled(false);
  engine.RunFrames(10);
  EXPECT_NEAR(Euler(*arm).x, 40, 1e-3f);
}

TEST_F(AnimatorTest, CopiesShareTheControllerAndStartFresh) {
  animator->speed = 1.2f;
  animator->SetBool("Grounded", true);
  engine.RunFrames(1);
  GameObject* copy = engine.Instantiate(*figure);
  auto* copied = copy->GetComponent<Animator>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->runtimeAnimatorController(), animator->runtimeAnimatorController());
  EXPECT_FLOAT_EQ(copied->speed, 1.2f);
  EXPECT_TRUE(copied->IsInState("Idle"));
  EXPECT_FALSE(copied->GetBool("Grounded")) << "parameter values belong to the original";
}

// A figure whose pose is only seen: while no frame is drawn the state, its events and its
// transitions go on but no bone is written; the first drawn frame poses it where the state has
// got to, even standing still. A controller that switches objects or fades them is posed
// headless whatever the flag says.
TEST_F(AnimatorTest, APoseSeenOnlyWhenDrawnWaitsForTheFirstDrawnFrame) {
  animator->poseOnlyWhenDrawn = true;
  engine.RunFrames(15);  // "Test" moves the flag and fades the figure: posed as ever
  EXPECT_NEAR(Euler(*arm).x, 40, 1e-3f);
  EXPECT_FALSE(animator->poseLagging());

  content.Controller("Bones", R"({
    "defaultState": "Swing", "parameters": {"Go": "trigger"},
    "states": {
      "Swing": {"clip": "test/Swing", "transitions": [{"to": "Reach", "conditions": ["Go"]}]},
      "Reach": {"clip": {"tracks": [{"path": "Arm", "property": "localEulerAngles", "keys": [[0, 80, 0, 0]]}]}}
    }
  })");
  ASSERT_TRUE(animator->SetController("Bones"));
  const Quat rest = arm->localRotation;
  sink->swings = 0;
  engine.RunFrames(42);  // 0.7 s into the 0.5 s swing: 0.2 s into its second loop
  EXPECT_EQ(arm->localRotation, rest) << "no bone is written while nothing is drawn";
  EXPECT_TRUE(animator->poseLagging());
  EXPECT_EQ(sink->swings, 1) << "clip events fire headless";
  EXPECT_NEAR(animator->GetNormalizedTime(), 1.4f, 1e-3f);

  animator->speed = 0;  // the renderer arrives while the figure stands still
  engine.SetFramesDrawn(true);
  engine.RunFrames(1);
  EXPECT_NEAR(Euler(*arm).x, 32, 1e-2f);
  EXPECT_FALSE(animator->poseLagging());

  engine.SetFramesDrawn(false);
  animator->speed = 1;
  animator->SetTrigger("Go");
  engine.RunFrames(1);
  EXPECT_TRUE(animator->IsInState("Reach")) << "transitions are taken headless";
  EXPECT_NEAR(Euler(*arm).x, 32, 1e-2f);
  engine.SetFramesDrawn(true);
  engine.RunFrames(1);
  EXPECT_NEAR(Euler(*arm).x, 80, 1e-2f);
}

// A bone's rotation is the very rotation EulerToQuat gives, to the bit, whether it turns about
// one axis (the short form) or more: sweeps of each axis over two turns either way, the special
// angles, and angles with a zero of either sign beside them.
TEST(AnimatorBoneRotation, EqualsEulerToQuatBitForBit) {
  const auto same = [](const Vec3& d) {
    const Quat a = Animator::BoneRotation(d), b = EulerToQuat(d);
    return std::memcmp(&a, &b, sizeof a) == 0;
  };
  int mismatches = 0;
  Vec3 firstBad(0);
  const auto check = [&](const Vec3& d) {
    if (!same(d) && mismatches++ == 0) firstBad = d;
  };
  std::vector<float> angles = {0.0f, -0.0f, 90, -90, 180, -180, 270, 360, -360, 720, 1e-30f, -1e-30f, 1e-7f, 1e30f};
  for (int i = -720000; i <= 720000; i += 7) angles.push_back(float(i) / 1000.0f);
  for (float a : angles)
    for (int axis = 0; axis < 3; ++axis) {
      Vec3 d(0);
      d[axis] = a;
      check(d);
      Vec3 negZero(-0.0f);
      negZero[axis] = a;
      check(negZero);
      Vec3 two(0);
      two[axis] = a;
      two[(axis + 1) % 3] = 12.5f;
      check(two);
    }
  EXPECT_EQ(mismatches, 0) << "first at " << firstBad.x << ", " << firstBad.y << ", " << firstBad.z;
}

}  // namespace
