// Reading controllers and clips: what a good file gives, and that a bad one is refused with
// one error naming the file, the place in it and the field, leaving nothing half-loaded.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "anim/AnimTestContent.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerAsset.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace fr;

namespace {

// Uses each way of writing things once: parameters as a bare kind or as an object with a default,
// conditions as text or as an object, a clip by name in A and written in place in B. The object
// form of a condition also allows a name with a space, "End Game".
constexpr const char* kGood = R"({
  "defaultState": "A",
  "parameters": {"Flag": {"type": "bool", "default": true}, "Count": {"type": "int", "default": 2},
                 "Rate": {"type": "float", "default": 1.5}, "Go": "trigger", "End Game": "trigger"},
  "anyState": [{"to": "B", "conditions": [{"param": "End Game"}], "canTransitionToSelf": true}],
  "states": {
    "A": {"clip": "test/Step", "speed": 2, "speedParameter": "Rate",
          "transitions": [{"to": "B", "conditions": ["Count > 1", "!Flag", "Rate < 3"], "exitTime": 0.5, "duration": 0.1}]},
    "B": {"clip": {"tracks": [{"path": "Lid", "property": "localEulerAngles.x", "keys": [[0, 0], [0.4, -110]]}]},
          "loop": true}
  }
})";

// Made so that derived values show: no length is given, the last event (0.6) comes after the last
// key (0.5), and the events are written in the wrong order.
constexpr const char* kStepClip = R"({
  "tracks": [{"path": "Model/Hips", "property": "localPosition", "interpolation": "step",
              "keys": [[0, 0, 0, 0], [0.5, 1, 2, 3]]},
             {"path": "Panel", "property": "active", "keys": [[0, 0], [0.25, 1]]}],
  "events": [{"time": 0.6, "function": "B", "arg": "text"}, {"time": 0.1, "function": "A", "arg": 1.5}]
})";

TEST(AnimLoadTest, GoodFileGivesParametersStatesAndClips) {
  test::AnimTestContent content;
  content.Controller("Good", kGood);
  content.Clip("test/Step", kStepClip);
  auto c = AnimatorController::Load("Good");
  ASSERT_TRUE(c);
  EXPECT_EQ(AnimatorController::Load("Good"), c) << "cached";
  ASSERT_GE(c->FindParameter("Count"), 0);
  const auto& count = c->parameters[size_t(c->FindParameter("Count"))];
  EXPECT_EQ(count.type, AnimParameterType::Int);
  EXPECT_EQ(count.defaultInt, 2);
  EXPECT_EQ(c->parameters[size_t(c->FindParameter("Go"))].type, AnimParameterType::Trigger);
  // A lookup by hash and one by name must give the same index, as game code may use either.
  EXPECT_EQ(c->FindParameter(Animator::StringToHash("End Game")), c->FindParameter("End Game"));

  const AnimatorState& a = c->states[size_t(c->FindState("A"))];
  EXPECT_EQ(c->defaultState, c->FindState("A"));
  EXPECT_FLOAT_EQ(a.speed, 2);
  ASSERT_EQ(a.transitions.size(), 1u);
  EXPECT_TRUE(a.transitions[0].hasExitTime);
  EXPECT_FLOAT_EQ(a.transitions[0].exitTime, 0.5f);
  EXPECT_EQ(a.transitions[0].conditions.size(), 3u);

  // The clip: vector keys become three curves, the length reaches the last event, events sort.
  const AnimationClip& clip = *a.clip;
  // The latest of all key and event times: the keys end at 0.5 and 0.25, the events at 0.6.
  EXPECT_FLOAT_EQ(clip.length, 0.6f);
  // localPosition gives three tracks, x, y and z in that order, and "active" one more. So
  // tracks[1] is y, tracks[2] is z and tracks[3] is the on/off track.
  ASSERT_EQ(clip.tracks.size(), 4u);
  EXPECT_EQ(clip.tracks[2].property, AnimProperty::PositionZ);
  EXPECT_FLOAT_EQ(clip.tracks[1].curve.Evaluate(0.49f), 0) << "step keys hold";
  EXPECT_FLOAT_EQ(clip.tracks[1].curve.Evaluate(0.5f), 2);
  // This track names no interpolation. Blended between its keys at 0 and 0.25 it would read 0.8 at
  // 0.2; it must stay 0 until the second key is reached.
  EXPECT_FLOAT_EQ(clip.tracks[3].curve.Evaluate(0.2f), 0) << "on/off tracks always step";
  ASSERT_EQ(clip.events.size(), 2u);
  EXPECT_EQ(clip.events[0].function, "A");
  // std::get throws when another type is stored, so this checks that the number arrived as a float
  // and not only its value.
  EXPECT_EQ(std::get<float>(clip.events[0].arg), 1.5f);
  EXPECT_EQ(std::get<std::string>(clip.events[1].arg), "text");

  const AnimatorState& b = c->states[size_t(c->FindState("B"))];
  EXPECT_TRUE(b.loop);
  EXPECT_FLOAT_EQ(b.clip->length, 0.4f);
  EXPECT_EQ(c->bindingPaths.size(), 3u);  // Model/Hips, Panel, Lid
}

// A broken file and the place its error must name. A null clip means that no clip file is written;
// an empty objectPath means the top level of the file, and an empty field that no single field is
// to blame, as with text that is not JSON.
struct BadCase {
  const char* label;
  const char* controller;  // Bad.controller.json
  const char* clip;        // test/Broken.clip.json, or null
  const char* fileEnding;
  const char* objectPath;
  const char* field;
};

// Places are written as the path inside the file, with list positions counted from 0. A fault in a
// clip written in place is the controller's, under "states/A/clip"; the same kind of fault in a
// clip file names that file and starts at its own top level. The number cases differ: 4.4e70 does
// not fit a float, -3e7 fits but is out of bounds, and 4294967297 is 2^32 + 1, which would turn
// into 1 if cut to 32 bits.
const BadCase kBadCases[] = {
    {"unknown parameter in a condition",
     R"({"defaultState": "A", "parameters": {"Go": "trigger"},
         "states": {"A": {"transitions": [{"to": "A", "conditions": ["Go", "Nope"]}]}}})",
     nullptr, "Bad.controller.json", "states/A/transitions[0]", "conditions[1]"},
    {"unknown clip", R"({"defaultState": "A", "states": {"A": {"clip": "test/Nope"}}})", nullptr, "Bad.controller.json",
     "states/A", "clip"},
    {"unknown target state", R"({"defaultState": "A", "states": {"A": {"transitions": [{"to": "Z", "exitTime": 1}]}}})",
     nullptr, "Bad.controller.json", "states/A/transitions[0]", "to"},
    {"unknown default state", R"({"defaultState": "Z", "states": {"A": {}}})", nullptr, "Bad.controller.json", "",
     "defaultState"},
    {"unknown any-state parameter",
     R"({"defaultState": "A", "anyState": [{"to": "A", "conditions": ["X"]}], "states": {"A": {}}})", nullptr,
     "Bad.controller.json", "anyState[0]", "conditions[0]"},
    {"bad parameter kind", R"({"defaultState": "A", "parameters": {"P": "boolean"}, "states": {"A": {}}})", nullptr,
     "Bad.controller.json", "parameters/P", "type"},
    {"operator on a trigger", R"({"defaultState": "A", "parameters": {"Go": "trigger"},
         "states": {"A": {"transitions": [{"to": "A", "conditions": ["Go == 1"]}]}}})",
     nullptr, "Bad.controller.json", "states/A/transitions[0]", "conditions[0]"},
    {"int compared with a fraction", R"({"defaultState": "A", "parameters": {"N": "int"},
         "states": {"A": {"transitions": [{"to": "A", "conditions": ["N == 1.5"]}]}}})",
     nullptr, "Bad.controller.json", "states/A/transitions[0]", "conditions[0]"},
    {"transition that can never wait", R"({"defaultState": "A", "states": {"A": {"transitions": [{"to": "A"}]}}})",
     nullptr, "Bad.controller.json", "states/A/transitions[0]", "conditions"},
    {"misspelt field", R"({"defaultState": "A", "states": {"A": {"clp": "test/Run"}}})", nullptr, "Bad.controller.json",
     "states/A", "clp"},
    {"inline clip key with no value",
     R"({"defaultState": "A", "states": {"A": {"clip": {"tracks": [
         {"path": "X", "property": "localPosition.x", "keys": [[0, 1], [0.5]]}]}}}})",
     nullptr, "Bad.controller.json", "states/A/clip/tracks[0]", "keys[1]"},
    {"keys going backwards",
     R"({"defaultState": "A", "states": {"A": {"clip": {"tracks": [
         {"path": "X", "property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]}}}})",
     nullptr, "Bad.controller.json", "states/A/clip/tracks[0]", "keys[1]"},
    {"broken clip file", R"({"defaultState": "A", "states": {"A": {"clip": "test/Broken"}}})",
     R"({"tracks": [{"path": "Arm", "property": "localRotation.x", "keys": [[0, 1]]}]})", "Broken.clip.json",
     "tracks[0]", "property"},
    {"clip event without a name", R"({"defaultState": "A", "states": {"A": {"clip": "test/Broken"}}})",
     R"({"events": [{"time": 0.2, "function": ""}]})", "Broken.clip.json", "events[0]", "function"},
    {"clip length past float's range", R"({"defaultState": "A", "states": {"A": {"clip": "test/Broken"}}})",
     R"({"length": 4.4e70, "loop": true, "tracks": [{"path": "X", "property": "alpha", "keys": [[0, 0], [0.7, 1]]}]})",
     "Broken.clip.json", "", "length"},
    {"key time past float's range", R"({"defaultState": "A", "states": {"A": {"clip": "test/Broken"}}})",
     R"({"tracks": [{"path": "X", "property": "alpha", "keys": [[0, 0], [1e300, 1]]}]})", "Broken.clip.json",
     "tracks[0]", "keys[1]"},
    // Finite as floats, but no position, angle or time of the game comes near them.
    {"key value past the content bound", R"({"defaultState": "A", "states": {"A": {"clip": "test/Broken"}}})",
     R"({"tracks": [{"path": "X", "property": "localPosition", "keys": [[0, 0, 0, 0], [1, 0, -3e7, 0]]}]})",
     "Broken.clip.json", "tracks[0]", "keys[1]"},
    {"float condition past the content bound", R"({"defaultState": "A", "parameters": {"F": "float"},
         "states": {"A": {"transitions": [{"to": "A", "conditions": ["F > 1e30"]}]}}})",
     nullptr, "Bad.controller.json", "states/A/transitions[0]", "conditions[0]"},
    {"int default past int's range",
     R"({"defaultState": "A", "parameters": {"N": {"type": "int", "default": 4294967297}},
         "states": {"A": {}}})",
     nullptr, "Bad.controller.json", "parameters/N", "default"},
    {"not JSON", "{ \"defaultState\": ", nullptr, "Bad.controller.json", "", ""},
};

TEST(AnimLoadTest, BadFilesNameFilePathAndField) {
  for (const BadCase& c : kBadCases) {
    SCOPED_TRACE(c.label);
    test::AnimTestContent content;
    content.Controller("Bad", c.controller);
    if (c.clip) content.Clip("test/Broken", c.clip);
    // Only ContentError is caught, so a failure that surfaced as another exception, such as one
    // from the JSON library, would escape and fail the test.
    try {
      AnimatorController::Load("Bad");
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      // Only the ending is compared, because the folder in front of it belongs to the test's
      // temporary content and is no part of the rule.
      EXPECT_TRUE(e.file().ends_with(c.fileEnding)) << e.what();
      EXPECT_EQ(e.objectPath(), c.objectPath) << e.what();
      EXPECT_EQ(e.field(), c.field) << e.what();
    }
  }
}

// Load throws, but SetController reports failure by returning false and logging. The old
// controller, its current state and its parameter values must all survive, so the new one has to
// be loaded completely before anything of the old is replaced.
TEST(AnimLoadTest, FailedLoadLeavesTheAnimatorAsItWasAndIsNotCached) {
  RegisterAnimTypes();
  test::AnimTestContent content;
  content.Controller("Good", kGood);
  content.Clip("test/Step", kStepClip);
  content.Controller("Later", R"({"defaultState": "A", "states": {"A": {"clip": "test/Missing"}}})");
  Engine engine;
  Log::Clear();
  auto* animator = engine.CreateObject("Chest")->AddComponent<Animator>();
  ASSERT_TRUE(animator->SetController("Good"));
  EXPECT_FALSE(animator->SetController("Later"));
  // Exactly one line: neither silence nor the same failure told twice.
  EXPECT_EQ(Log::Count("Later.controller.json"), 1);
  EXPECT_EQ(animator->controller.name, "Good");
  EXPECT_TRUE(animator->IsInState("A"));
  // True is the default that "Good" gives to Flag; a reset by the failed load would read false or
  // find no such parameter.
  EXPECT_TRUE(animator->GetBool("Flag")) << "parameters untouched";

  // Once the missing clip exists the same name loads: the failure was not remembered.
  content.Clip("test/Missing", R"({"length": 1})");
  EXPECT_TRUE(animator->SetController("Later"));
  EXPECT_EQ(animator->controller.name, "Later");
}

// A scene field holding a controller's name is resolved while the scene is read, so mistakes show
// up at load time and not when the animator first runs.
TEST(AnimLoadTest, ControllerFieldLoadsWhileTheSceneIsRead) {
  test::AnimTestContent content;
  content.Controller("Good", kGood);
  content.Clip("test/Step", kStepClip);
  content.Controller("Broken", R"({"defaultState": 3, "states": {"A": {}}})");

  ReadContext ctx;
  // The codec takes the place it reports from this context, which stands for the field of the
  // scene object being read; the first failure below must hand back these three values unchanged.
  ctx.file = "scenes/Menu.json";
  ctx.objectPath = "Canvas/Window";
  ctx.field = "controller";
  AnimatorControllerAsset asset;
  FieldCodec<AnimatorControllerAsset>::Read(nlohmann::json("Good"), asset, ctx);
  // Equal pointers: the scene's field shares the cached controller and does not hold a copy.
  EXPECT_EQ(asset.controller, AnimatorController::Load("Good"));

  // A name with no file is the scene's mistake; a broken file is the controller's.
  try {
    FieldCodec<AnimatorControllerAsset>::Read(nlohmann::json("Nope"), asset, ctx);
    ADD_FAILURE();
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "scenes/Menu.json");
    EXPECT_EQ(e.objectPath(), "Canvas/Window");
    EXPECT_EQ(e.field(), "controller");
  }
  // Here the file exists but its defaultState is a number. The error must keep the controller's
  // own file and field and not be rewritten to point at the scene.
  try {
    FieldCodec<AnimatorControllerAsset>::Read(nlohmann::json("Broken"), asset, ctx);
    ADD_FAILURE();
  } catch (const ContentError& e) {
    EXPECT_TRUE(e.file().ends_with("Broken.controller.json"));
    EXPECT_EQ(e.field(), "defaultState");
  }
  // One name climbs out of the folder, one is absolute and one has an empty part. "../Good" is
  // refused even though a controller called "Good" exists.
  for (const char* bad : {"../Good", "/etc/passwd", "a//b"}) {
    EXPECT_THROW(FieldCodec<AnimatorControllerAsset>::Read(nlohmann::json(bad), asset, ctx), ContentError) << bad;
  }
}

}  // namespace

// Times outside the keys give the nearest end: 2 before the first key, 6 after the last.
// Comparisons with NaN are all false, so a plain search for the surrounding keys could run off the
// list; it has to land on a real key. Inside, 0.25 is halfway from 0 to 0.5, hence 2 + (4 - 2) *
// 0.5 = 3.
TEST(AnimLoadTest, ACurveSampledAtAnyTimeGivesOneOfItsOwnValues) {
  const AnimationCurve curve({{0, 2}, {0.5f, 4}, {1, 6}}, AnimationCurve::Interpolation::Linear);
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(curve.Evaluate(std::nanf("")), 2) << "a time that is not a number reads the first key";
  EXPECT_EQ(curve.Evaluate(-inf), 2);
  EXPECT_EQ(curve.Evaluate(inf), 6);
  EXPECT_EQ(curve.Evaluate(0.25f), 3);
}
