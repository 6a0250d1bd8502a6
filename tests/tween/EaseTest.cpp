#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenArgs.h"

using fr::Ease;
using fr::EaseCurve;
using fr::EvaluateEase;

namespace {

constexpr int kEaseCount = int(Ease::punch) + 1;

std::string NameOf(Ease e) { return fr::EnumNames<Ease>::names[size_t(e)]; }

}  // namespace

// Every curve starts exactly on the start value and ends exactly on the end value (punch comes
// back to the start), also for progress outside 0..1.
TEST(Ease, EveryCurveStartsAndEndsExactly) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = Ease(i);
    SCOPED_TRACE(NameOf(e));
    const float endValue = e == Ease::punch ? 0.3f : 0.7f;
    EXPECT_EQ(EvaluateEase(e, 0.3f, 0.7f, 0), 0.3f);
    EXPECT_EQ(EvaluateEase(e, 0.3f, 0.7f, 1), endValue);
    EXPECT_EQ(EvaluateEase(e, 0.3f, 0.7f, -2), 0.3f);
    EXPECT_EQ(EvaluateEase(e, 0.3f, 0.7f, 3), endValue);
    EXPECT_EQ(EvaluateEase(e, -5, 12, 1), e == Ease::punch ? -5.0f : 12.0f);
    // Next to the ends the curves are continuous: no jump onto the exact end value.
    EXPECT_NEAR(EaseCurve(e, 1e-6f), 0.0f, 0.01f);
    EXPECT_NEAR(EaseCurve(e, 1 - 1e-6f), e == Ease::punch ? 0.0f : 1.0f, 0.01f);
  }
}

// Known points of the curves; a wrong exponent, constant or branch shows up here.
TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  const Case cases[] = {
      {Ease::linear, 0.25f, 0.25f},
      {Ease::easeInQuad, 0.5f, 0.25f},
      {Ease::easeOutQuad, 0.5f, 0.75f},
      {Ease::easeInOutQuad, 0.25f, 0.125f},
      {Ease::easeInCubic, 0.5f, 0.125f},
      {Ease::easeOutCubic, 0.5f, 0.875f},
      {Ease::easeInOutCubic, 0.25f, 0.0625f},
      {Ease::easeInQuart, 0.5f, 0.0625f},
      {Ease::easeOutQuart, 0.5f, 0.9375f},
      {Ease::easeInOutQuart, 0.25f, 0.03125f},
      {Ease::easeInQuint, 0.5f, 0.03125f},
      {Ease::easeInOutQuint, 0.75f, 0.984375f},
      {Ease::easeInSine, 0.5f, 1 - std::sqrt(0.5f)},
      {Ease::easeOutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::easeInOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
      {Ease::easeInExpo, 0.5f, 0.03125f},
      {Ease::easeOutExpo, 0.5f, 0.96875f},
      {Ease::easeInOutExpo, 0.25f, 0.015625f},
      {Ease::easeInCirc, 0.5f, 1 - std::sqrt(0.75f)},
      {Ease::easeOutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::easeOutBounce, 0.5f, 0.765625f},
      {Ease::bounce, 0.5f, 0.765625f},
      {Ease::easeInBounce, 0.5f, 0.234375f},
      {Ease::easeInBack, 0.5f, 2.70158f / 8 - 1.70158f / 4},
      {Ease::easeOutBack, 0.5f, 1 - 2.70158f / 8 + 1.70158f / 4},
      {Ease::easeOutElastic, 0.15f, 1 + std::pow(2.0f, -1.5f)},  // the first crest
      {Ease::elastic, 0.15f, 1 + std::pow(2.0f, -1.5f)},
      {Ease::easeInElastic, 0.85f, -std::pow(2.0f, -1.5f)},
      {Ease::spring, 0.5f,
       (std::sin(0.5f * 3.14159265f * (0.2f + 2.5f * 0.125f)) * std::pow(0.5f, 2.2f) + 0.5f) * 1.6f},
      {Ease::punch, 0.075f, std::pow(2.0f, -0.75f)},  // a quarter swing: the first peak
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NameOf(c.ease) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EaseCurve(c.ease, c.t), c.expected, 1e-5f);
  }
}

// An ease-in run backwards is its ease-out; every in-out curve is point-symmetric about its
// middle. Catches a sign or offset slip in one half of a piecewise curve.
TEST(Ease, InOutFamiliesMirrorEachOther) {
  const Ease families[][3] = {
      {Ease::easeInQuad, Ease::easeOutQuad, Ease::easeInOutQuad},
      {Ease::easeInCubic, Ease::easeOutCubic, Ease::easeInOutCubic},
      {Ease::easeInQuart, Ease::easeOutQuart, Ease::easeInOutQuart},
      {Ease::easeInQuint, Ease::easeOutQuint, Ease::easeInOutQuint},
      {Ease::easeInSine, Ease::easeOutSine, Ease::easeInOutSine},
      {Ease::easeInExpo, Ease::easeOutExpo, Ease::easeInOutExpo},
      {Ease::easeInCirc, Ease::easeOutCirc, Ease::easeInOutCirc},
      {Ease::easeInBounce, Ease::easeOutBounce, Ease::easeInOutBounce},
      {Ease::easeInBack, Ease::easeOutBack, Ease::easeInOutBack},
      {Ease::easeInElastic, Ease::easeOutElastic, Ease::easeInOutElastic},
  };
  for (const auto& f : families) {
    SCOPED_TRACE(NameOf(f[0]));
    for (int i = 0; i <= 40; ++i) {
      const float t = i / 40.0f;
      EXPECT_NEAR(EaseCurve(f[0], t) + EaseCurve(f[1], 1 - t), 1.0f, 2e-5f) << "t = " << t;
      EXPECT_NEAR(EaseCurve(f[2], t) + EaseCurve(f[2], 1 - t), 1.0f, 2e-5f) << "t = " << t;
    }
  }
}

// The shapes the interface relies on: spring overshoots and settles, back-in pulls back first,
// punch wobbles about the start within its amplitude and dies away.
TEST(Ease, SpringBackAndPunchShapes) {
  float springMax = 0, backMin = 0, punchMax = 0, punchMin = 0, punchTail = 0;
  for (int i = 1; i < 1000; ++i) {
    const float t = i / 1000.0f;
    springMax = std::max(springMax, EaseCurve(Ease::spring, t));
    backMin = std::min(backMin, EaseCurve(Ease::easeInBack, t));
    const float p = EaseCurve(Ease::punch, t);
    punchMax = std::max(punchMax, p);
    punchMin = std::min(punchMin, p);
    if (t > 0.7f) punchTail = std::max(punchTail, std::fabs(p));
  }
  EXPECT_GT(springMax, 1.05f);
  EXPECT_LT(backMin, -0.05f);
  EXPECT_GT(backMin, -0.2f);
  EXPECT_GT(EaseCurve(Ease::punch, 0.05f), 0);  // goes the punch's way first
  EXPECT_LE(punchMax, 1.0f);
  EXPECT_LT(punchMin, -0.1f);
  EXPECT_LT(punchTail, 0.01f);
}

// Content names eases and loop kinds the way designers know them.
TEST(Ease, ContentNamesReadIntoFields) {
  std::set<std::string> seen;
  for (const char* n : fr::EnumNames<Ease>::names) EXPECT_TRUE(seen.insert(n).second) << n;

  fr::ReadContext ctx{"test.json", "Page/Button", "tweenType"};
  struct Case {
    nlohmann::json value;
    Ease expected;
  };
  const Case cases[] = {{"linear", Ease::linear},         {"spring", Ease::spring},
                        {"easeInBack", Ease::easeInBack}, {"easeInOutQuart", Ease::easeInOutQuart},
                        {"punch", Ease::punch},           {21, Ease::linear}};
  for (const Case& c : cases) {
    Ease e = Ease::easeOutExpo;
    fr::FieldCodec<Ease>::Read(c.value, e, ctx);
    EXPECT_EQ(e, c.expected) << c.value.dump();
  }
  fr::LoopType loop = fr::LoopType::none;
  fr::FieldCodec<fr::LoopType>::Read("pingPong", loop, ctx);
  EXPECT_EQ(loop, fr::LoopType::pingPong);
  Ease e{};
  EXPECT_THROW(fr::FieldCodec<Ease>::Read("easeInWobble", e, ctx), fr::ContentError);
}
