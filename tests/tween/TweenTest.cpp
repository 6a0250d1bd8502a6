#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

using namespace fr;

namespace {

// Headless frames are 1/60 s. A tween started before a frame applies its start value in that
// frame's tween pass and counts time from the next frame on, so a tween of n/60 s lands on
// frame n + 1.
constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject* pic = engine.CreateObject("Picture");
  Transform& tr = pic->transform();
};

// Answers the operations the tween package sends by name, as an image or a page would.
class Receiver final : public Component {
 public:
  std::vector<float> alphas, fills;
  bool CallOperation(std::string_view name, const OpArg& arg) override {
    if (name == "SetAlpha")
      alphas.push_back(std::get<float>(arg));
    else if (name == "FillStarBar")
      fills.push_back(std::get<float>(arg));
    else
      return false;
    return true;
  }
  bool HasOperation(std::string_view name) const override { return name == "SetAlpha" || name == "FillStarBar"; }
};

}  // namespace

// Each kind of tween lands exactly on its target on its last frame, not a frame early or late,
// and completes once.
TEST_F(TweenTest, EachKindLandsExactlyOnItsTargetOnTime) {
  struct Case {
    const char* name;
    std::function<TweenId(const TweenArgs&)> start;
    std::function<bool()> atTarget;
  };
  GameObject* parent = engine.CreateObject("Panel");
  parent->transform().localPosition = Vec3(10, 20, 30);
  parent->transform().SetLocalEulerAngles(Vec3(0, 90, 0));
  tr.SetParent(&parent->transform(), false);
  const Vec3 world(1.1f, -2.3f, 7.7f), local(0.3f, 0.6f, -0.9f);
  const Case cases[] = {
      {"move world", [&](const TweenArgs& a) { return Tween::MoveTo(pic, world, a); },
       [&] { return ApproxEqual(tr.position(), world, 1e-4f); }},
      {"move local",
       [&](const TweenArgs& a) {
         TweenArgs l = a;
         l.isLocal = true;
         return Tween::MoveTo(pic, local, l);
       },
       [&] { return tr.localPosition == local; }},
      {"move from",
       [&](const TweenArgs& a) {
         tr.localPosition = local;
         TweenArgs l = a;
         l.isLocal = true;
         return Tween::MoveFrom(pic, TweenAxes{.y = 1000}, l);
       },
       [&] { return tr.localPosition == local; }},
      {"scale", [&](const TweenArgs& a) { return Tween::ScaleTo(pic, Vec3(0.4f), a); },
       [&] { return tr.localScale == Vec3(0.4f); }},
      {"scale from",
       [&](const TweenArgs& a) {
         tr.localScale = Vec3(1.3f);
         return Tween::ScaleFrom(pic, TweenAxes{.x = 0, .y = 0}, a);
       },
       [&] { return tr.localScale == Vec3(1.3f); }},
      {"rotate local",
       [&](const TweenArgs& a) {
         TweenArgs l = a;
         l.isLocal = true;
         return Tween::RotateTo(pic, Vec3(10, -70, 33), l);
       },
       [&] { return tr.localRotation == EulerToQuat(Vec3(10, -70, 33)); }},
      {"rotate world", [&](const TweenArgs& a) { return Tween::RotateTo(pic, Vec3(0, 45, 0), a); },
       [&] { return Angle(tr.rotation(), EulerToQuat(Vec3(0, 45, 0))) < 0.05f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tr.localPosition = Vec3(0);
    tr.localScale = Vec3(1);
    tr.localRotation = Quat(1, 0, 0, 0);
    int completed = 0, started = 0;
    const TweenId id = c.start({.time = 30 * kFrame,
                                .ease = Ease::easeInOutBack,
                                .onStart = [&] { ++started; },
                                .onComplete = [&] { ++completed; }});
    engine.RunFrames(30);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(c.atTarget());
    EXPECT_TRUE(Tween::IsRunning(id));
    engine.RunFrames(1);
    EXPECT_TRUE(c.atTarget());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tween::IsRunning(id));
    engine.RunFrames(5);
    EXPECT_TRUE(c.atTarget());
    EXPECT_EQ(completed, 1);
  }
}

// "From" tweens put the object at the start pose at once and hold it through the delay;
// "To" tweens hold the current pose and take their start value only when the delay is over.
TEST_F(TweenTest, DelayHoldsTheStartValue) {
  tr.localPosition = Vec3(5, 0, 0);
  tr.localScale = Vec3(1);
  Tween::MoveFrom(pic, TweenAxes{.y = 1000}, {.time = 0.5f, .delay = 0.2f, .ease = Ease::spring, .isLocal = true});
  Tween::ScaleFrom(pic, TweenAxes{.x = 0, .y = 0}, {.time = 0.5f, .delay = 0.2f, .ease = Ease::spring});
  EXPECT_EQ(tr.localPosition, Vec3(5, 1000, 0));
  EXPECT_EQ(tr.localScale, Vec3(0, 0, 1));
  engine.RunFrames(12);  // 11 frames of counted time < 0.2 s
  EXPECT_EQ(tr.localPosition, Vec3(5, 1000, 0));
  EXPECT_EQ(tr.localScale, Vec3(0, 0, 1));
  engine.RunFrames(2);
  EXPECT_LT(tr.localPosition.y, 1000);
  EXPECT_GT(tr.localScale.x, 0);
  engine.RunFrames(30);
  EXPECT_EQ(tr.localPosition, Vec3(5, 0, 0));
  EXPECT_EQ(tr.localScale, Vec3(1));

  // A move-to delayed by 0.5 s starts from wherever the object is when the delay ends.
  GameObject* coin = engine.CreateObject("Coin");
  Tween::MoveTo(coin, Vec3(0, 10, 0), {.time = 1, .delay = 0.5f, .ease = Ease::linear});
  engine.RunFrames(20);
  EXPECT_EQ(coin->transform().position(), Vec3(0));
  coin->transform().SetPosition(Vec3(0, 4, 0));
  engine.RunFrames(12);  // delay over; 1/60 s of tween time
  EXPECT_NEAR(coin->transform().position().y, 4 + 6 * kFrame, 1e-3f);
}

// Ping-pong swings between the two ends forever, one swing per `time`, hitting each end
// exactly; loop jumps back to the start. Neither ever completes.
TEST_F(TweenTest, PingPongAndLoopRepeat) {
  int completed = 0;
  Tween::ScaleTo(pic, TweenAxes{.x = 1.1f, .y = 1.1f},
                 {.time = 0.5f, .ease = Ease::linear, .isLocal = true, .loop = LoopType::pingPong, .onComplete = [&] {
                    ++completed;
                  }});
  GameObject* looped = engine.CreateObject("Looped");
  Tween::MoveTo(looped, Vec3(3, 0, 0), {.time = 0.5f, .ease = Ease::linear, .loop = LoopType::loop});

  engine.RunFrames(1);
  for (int swing = 0; swing < 12; ++swing) {
    engine.RunFrames(15);
    EXPECT_NEAR(tr.localScale.x, 1.05f, 1e-3f) << "swing " << swing;
    EXPECT_NEAR(looped->transform().position().x, 1.5f, 1e-3f) << "swing " << swing;
    engine.RunFrames(15);
    const float end = swing % 2 == 0 ? 1.1f : 1.0f;
    EXPECT_NEAR(tr.localScale.x, end, 1e-6f) << "swing " << swing;
    EXPECT_NEAR(tr.localScale.y, end, 1e-6f);
    EXPECT_EQ(tr.localScale.z, 1);
    EXPECT_NEAR(looped->transform().position().x, 3, 1e-5f);
  }
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Tween::Count(pic), 1);
  EXPECT_EQ(Tween::Count(looped), 1);
}

// At time scale 0 (the settings page during play) scaled tweens hold, including their delay,
// while unscaled ones (button wobble, counter punch, menu-ad fade) play on.
TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
  Time::timeScale = 0;
  GameObject* held = engine.CreateObject("Held");
  GameObject* counter = engine.CreateObject("Counter");
  counter->transform().localScale = Vec3(1.5f);
  Tween::MoveTo(held, Vec3(0, 5, 0), {.time = 0.5f, .ease = Ease::linear});
  Tween::MoveTo(pic, Vec3(0, 5, 0), {.time = 0.5f, .delay = 0.1f, .ease = Ease::linear, .ignoreTimeScale = true});
  Tween::PunchScale(counter, Vec3(0.3f, 0.3f, 0), {.time = 1, .isLocal = true, .ignoreTimeScale = true});

  float maxX = 0, minX = 10;
  for (int i = 0; i < 60; ++i) {
    engine.RunFrames(1);
    maxX = std::max(maxX, counter->transform().localScale.x);
    minX = std::min(minX, counter->transform().localScale.x);
    EXPECT_EQ(counter->transform().localScale.z, 1.5f);
  }
  EXPECT_EQ(held->transform().position(), Vec3(0));
  EXPECT_EQ(pic->transform().position(), Vec3(0, 5, 0));
  EXPECT_GT(maxX, 1.5f + 0.15f);
  EXPECT_LE(maxX, 1.5f + 0.3f);
  EXPECT_LT(minX, 1.5f - 0.03f);
  engine.RunFrames(1);
  EXPECT_EQ(counter->transform().localScale, Vec3(1.5f));  // the punch ends where it began
  EXPECT_EQ(Tween::Count(counter), 0);

  Time::timeScale = 1;
  engine.RunFrames(30);
  EXPECT_EQ(held->transform().position(), Vec3(0, 5, 0));
}

// A value tween hands over its start value first and exactly its end value last, in order,
// on one update per frame; the by-name form and the image fade send the same values.
TEST_F(TweenTest, ValueToDeliversExactEndValueOnLastUpdate) {
  auto* page = pic->AddComponent<Receiver>();
  const float from = 1.0f, to = 1.0f - 7.0f / 30.0f;  // a health drain like the end fight's
  std::vector<float> values;
  int completedAfter = -1;
  Tween::ValueTo(
      pic, from, to, [&](float v) { values.push_back(v); },
      {.time = 0.5f, .delay = 0.25f, .ease = Ease::linear, .onComplete = [&] { completedAfter = int(values.size()); }});
  Tween::ValueTo(pic, 0.2f, 0.9f, "FillStarBar", {.time = 0.5f, .ease = Ease::linear});
  Tween::FadeTo(pic, 0, {.time = 0.5f, .ease = Ease::linear});
  engine.RunFrames(100);

  ASSERT_EQ(values.size(), 31u);
  EXPECT_EQ(values.front(), from);
  EXPECT_EQ(values.back(), to);
  EXPECT_EQ(completedAfter, 31);
  for (size_t i = 1; i < values.size(); ++i) EXPECT_LT(values[i], values[i - 1]);
  EXPECT_NEAR(values[15], (from + to) / 2, 1e-4f);

  ASSERT_EQ(page->fills.size(), 31u);
  EXPECT_EQ(page->fills.front(), 0.2f);
  EXPECT_EQ(page->fills.back(), 0.9f);
  ASSERT_EQ(page->alphas.size(), 31u);
  EXPECT_EQ(page->alphas.front(), 1.0f);
  EXPECT_EQ(page->alphas.back(), 0.0f);
}

// Stop ends every tween of the object, delayed ones included, and leaves the pose where it
// was; the children keep theirs unless asked. Stopping from inside a tween's own callback is
// safe and ends the rest of that update.
TEST_F(TweenTest, StopRemovesEveryTweenOfTheObject) {
  GameObject* child = engine.CreateObject("Icon", pic);
  GameObject* other = engine.CreateObject("Other");
  int calls = 0;
  Tween::MoveTo(pic, Vec3(9), {.time = 1});
  Tween::ScaleTo(pic, Vec3(3), {.time = 1, .loop = LoopType::pingPong});
  Tween::RotateTo(pic, Vec3(0, 90, 0), {.time = 1});
  Tween::ValueTo(pic, 0, 1, [&](float) { ++calls; }, {.time = 1, .onComplete = [&] { ++calls; }});
  Tween::MoveTo(pic, Vec3(-9), {.time = 1, .delay = 2});
  Tween::ScaleTo(child, Vec3(2), {.time = 1});
  Tween::ScaleTo(other, Vec3(2), {.time = 1});
  engine.RunFrames(10);
  EXPECT_EQ(Tween::Count(pic), 5);
  EXPECT_EQ(Tween::Count(pic, true), 6);

  const Vec3 pos = tr.localPosition, scale = tr.localScale;
  const Quat rot = tr.localRotation;
  Tween::Stop(pic);
  const int callsAtStop = calls;
  EXPECT_EQ(Tween::Count(pic), 0);
  EXPECT_EQ(Tween::Count(child), 1);
  engine.RunFrames(200);
  EXPECT_EQ(tr.localPosition, pos);
  EXPECT_EQ(tr.localScale, scale);
  EXPECT_EQ(tr.localRotation, rot);
  EXPECT_EQ(calls, callsAtStop);
  EXPECT_EQ(other->transform().localScale, Vec3(2));
  EXPECT_EQ(child->transform().localScale, Vec3(2));

  // Stopping with the children, from a callback of one of the tweens being stopped.
  int updatesAfterStop = 0;
  bool stopped = false;
  Tween::ScaleTo(child, Vec3(5), {.time = 1});
  Tween::ValueTo(pic, 0, 1,
                 [&](float) {
                   if (stopped) ++updatesAfterStop;
                 },
                 {.time = 1, .onUpdate = [&] {
                    if (!stopped && Time::frameCount > 215) {
                      stopped = true;
                      Tween::Stop(pic, true);
                    }
                  }});
  engine.RunFrames(120);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(updatesAfterStop, 0);
  EXPECT_EQ(Tween::Count(pic, true), 0);
  EXPECT_LT(child->transform().localScale.x, 5);
  EXPECT_EQ(Tween::Count(other), 0);  // finished on its own long ago
}

// A tween whose object is destroyed, mid-way or by its own callback, ends without a call.
TEST_F(TweenTest, DestroyedObjectEndsItsTweensSilently) {
  GameObject* coin = engine.CreateObject("Coin");
  GameObject* star = engine.CreateObject("Star");
  int completed = 0, valueCalls = 0;
  Tween::MoveTo(coin, Vec3(0, 10, 0), {.time = 1, .onComplete = [&] { ++completed; }});
  Tween::ScaleTo(coin, Vec3(0), {.time = 1, .delay = 2, .onStart = [&] { ++completed; }});
  Tween::ValueTo(coin, 0, 1, [&](float) { ++valueCalls; }, {.time = 1, .onComplete = [&] { ++completed; }});
  Tween::FadeTo(coin, 0, {.time = 1});
  Tween::MoveTo(star, Vec3(1),
                {.time = 1,
                 .onUpdate =
                     [&] {
                       if (Time::frameCount == 10) engine.DestroyImmediate(star);
                     },
                 .onComplete = [&] { ++completed; }});
  engine.Destroy(coin, 0.5f);
  engine.RunFrames(200);
  EXPECT_EQ(completed, 0);
  EXPECT_GT(valueCalls, 20);
  EXPECT_LT(valueCalls, 40);
  EXPECT_EQ(TweenSystem::Of(engine).Count(), 0);
}

// Switching the object off freezes its tweens, delay included; switching it on resumes them.
TEST_F(TweenTest, SwitchedOffObjectFreezesItsTweens) {
  GameObject* page = engine.CreateObject("Page");
  tr.SetParent(&page->transform(), false);
  Tween::MoveTo(pic, Vec3(0, 6, 0), {.time = 0.5f, .delay = 0.25f, .ease = Ease::linear, .isLocal = true});
  engine.RunFrames(31);  // 0.25 s delay + 0.25 s of movement
  EXPECT_NEAR(tr.localPosition.y, 3, 1e-3f);
  page->SetActive(false);
  engine.RunFrames(100);
  EXPECT_NEAR(tr.localPosition.y, 3, 1e-3f);
  EXPECT_EQ(Tween::Count(pic), 1);
  page->SetActive(true);
  engine.RunFrames(14);
  EXPECT_LT(tr.localPosition.y, 6);
  engine.RunFrames(1);
  EXPECT_EQ(tr.localPosition.y, 6);
}

// Angles: a target less than half a turn away takes the short way (the camera's -70° and back);
// the picture's "rotate to z 720" still spins a full turn.
TEST_F(TweenTest, RotateToTakesTheShortWayButStillSpins) {
  float maxAway = 0;
  Tween::RotateTo(pic, Vec3(0, -70, 0), {.time = 0.2f, .ease = Ease::linear, .isLocal = true});
  for (int i = 0; i < 13; ++i) {
    engine.RunFrames(1);
    maxAway = std::max(maxAway, Angle(tr.localRotation, Quat(1, 0, 0, 0)));
  }
  EXPECT_NEAR(maxAway, 70, 0.01f);
  Tween::RotateTo(pic, Vec3(0, 0, 0), {.time = 0.2f, .ease = Ease::linear, .isLocal = true});
  for (int i = 0; i < 13; ++i) {
    engine.RunFrames(1);
    maxAway = std::max(maxAway, Angle(tr.localRotation, Quat(1, 0, 0, 0)));
  }
  EXPECT_NEAR(maxAway, 70, 0.01f);
  EXPECT_EQ(tr.localRotation, Quat(1, 0, 0, 0));

  float maxTurn = 0;
  Tween::RotateTo(pic, TweenAxes{.z = 720}, {.time = 0.5f, .ease = Ease::linear, .isLocal = true});
  for (int i = 0; i < 31; ++i) {
    engine.RunFrames(1);
    maxTurn = std::max(maxTurn, Angle(tr.localRotation, Quat(1, 0, 0, 0)));
  }
  EXPECT_GT(maxTurn, 179);
  EXPECT_EQ(tr.localRotation, EulerToQuat(Vec3(0, 0, 720)));
}

// A second tween of the same property replaces the first when it begins (not before its
// delay is over); tweens of other properties run alongside.
TEST_F(TweenTest, LaterTweenOfTheSamePropertyTakesOver) {
  int firstCompleted = 0;
  Tween::MoveTo(pic, Vec3(10, 0, 0), {.time = 1, .ease = Ease::linear, .onComplete = [&] { ++firstCompleted; }});
  Tween::ScaleTo(pic, Vec3(2), {.time = 1, .ease = Ease::linear});
  Tween::MoveTo(pic, TweenAxes{.z = 4}, {.time = 0.5f, .delay = 0.5f, .ease = Ease::linear});
  engine.RunFrames(30);
  EXPECT_EQ(Tween::Count(pic), 3);
  engine.RunFrames(1);
  EXPECT_NEAR(tr.position().x, 5, 1e-3f);
  EXPECT_EQ(Tween::Count(pic), 2);
  engine.RunFrames(40);
  EXPECT_NEAR(tr.position().x, 5, 1e-3f);  // the new tween took x from where the old one left it
  EXPECT_EQ(tr.position().z, 4);
  EXPECT_EQ(tr.localScale, Vec3(2));
  EXPECT_EQ(firstCompleted, 0);
}

// Odd inputs do nothing harmful: a null target, zero time, a follow-up tween started by
// onComplete (it begins in the same pass, no frame gap).
TEST_F(TweenTest, NullTargetZeroTimeAndChaining) {
  EXPECT_EQ(Tween::MoveTo(Ref<GameObject>(), Vec3(1)), 0u);
  EXPECT_EQ(Tween::ScaleFrom(static_cast<GameObject*>(nullptr), Vec3(0)), 0u);
  Tween::Stop(static_cast<GameObject*>(nullptr));

  int landed = 0;
  Tween::ScaleTo(pic, Vec3(3), {.time = 0, .onComplete = [&] {
                                  ++landed;
                                  Tween::MoveTo(pic, Vec3(0, 1, 0), {.time = 2 * kFrame, .ease = Ease::linear});
                                }});
  engine.RunFrames(1);
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(tr.localScale, Vec3(3));
  EXPECT_EQ(Tween::Count(pic), 1);
  engine.RunFrames(2);
  EXPECT_EQ(tr.position(), Vec3(0, 1, 0));
}

// A control pressed while it pops in wobbles about the scale its entrance was taking it to
// and settles there, instead of on the small scale it had at the press; a throb (a looping
// scale tween) goes on under the wobble as before.
TEST_F(TweenTest, PunchDuringAnEntranceSettlesOnTheEntrancesEndScale) {
  tr.localScale = Vec3(1);
  Tween::ScaleFrom(pic, TweenAxes{.x = 0, .y = 0}, {.time = 0.5f, .ease = Ease::spring, .isLocal = true});
  engine.RunFrames(3);
  ASSERT_LT(tr.localScale.x, 0.9f);
  Tween::PunchScale(pic, Vec3(-0.2f, -0.2f, 0), {.time = 0.5f, .ignoreTimeScale = true});
  engine.RunFrames(60);
  EXPECT_EQ(tr.localScale, Vec3(1));
  EXPECT_EQ(Tween::Count(pic), 0);

  Tween::ScaleTo(pic, Vec3(1.1f, 1.1f, 1),
                 {.time = 0.5f, .ease = Ease::linear, .isLocal = true, .loop = LoopType::pingPong});
  engine.RunFrames(10);
  Tween::PunchScale(pic, Vec3(-0.2f, -0.2f, 0), {.time = 0.5f, .ignoreTimeScale = true});
  engine.RunFrames(60);
  EXPECT_EQ(Tween::Count(pic), 1) << "the throb still runs";
}

// A button pressed again and again mid-wobble settles back on its resting scale, not on
// whatever scale the wobble had when the next press came.
TEST_F(TweenTest, RepeatedPunchKeepsTheRestingScale) {
  tr.localScale = Vec3(1);
  for (int press = 0; press < 5; ++press) {
    Tween::PunchScale(pic, Vec3(-0.2f, -0.2f, 0), {.time = 0.5f, .ignoreTimeScale = true});
    engine.RunFrames(4 + press);
    EXPECT_NE(tr.localScale.x, 1.0f);
  }
  EXPECT_EQ(Tween::Count(pic), 1);
  engine.RunFrames(31);
  EXPECT_EQ(tr.localScale, Vec3(1));
}
