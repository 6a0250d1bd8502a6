#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace fr {

static_assert(EnumNames<Ease>::names.size() == size_t(Ease::punch) + 1, "every ease needs its content name");

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Overshoot of the back curves (about 10 % past the ends) and its in-out variant.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float PowerIn(float t, int n) { return std::pow(t, float(n)); }
float PowerOut(float t, int n) { return 1 - std::pow(1 - t, float(n)); }
float PowerInOut(float t, int n) {
  return t < 0.5f ? std::pow(2.0f, float(n - 1)) * std::pow(t, float(n)) : 1 - std::pow(2 - 2 * t, float(n)) / 2;
}

// A ball dropped onto the end value: four parabolic hops of shrinking height.
float BounceOut(float t) {
  constexpr float k = 7.5625f, d = 2.75f;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

// Exponentially decaying sine with a period of 0.3 (0.45 for in-out) of the tween's length.
float ElasticIn(float t) {
  constexpr float w = 2 * kPi / 3;
  return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * w);
}
float ElasticOut(float t) {
  constexpr float w = 2 * kPi / 3;
  return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * w) + 1;
}
float ElasticInOut(float t) {
  constexpr float w = 2 * kPi / 4.5f;
  return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * w)) / 2
                  : std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * w) / 2 + 1;
}

}  // namespace

float EaseCurve(Ease ease, float t) {
  if (!(t > 0)) t = 0;  // also catches NaN
  if (t > 1) t = 1;
  if (ease == Ease::punch) {
    if (t == 0 || t == 1) return 0;
    // Decays to about 0.1 % of the amplitude by the end; three and a third swings.
    return std::exp2(-10 * t) * std::sin(2 * kPi * t / 0.3f);
  }
  if (t == 0) return 0;
  if (t == 1) return 1;
  switch (ease) {
    case Ease::linear:
      return t;
    case Ease::easeInQuad:
      return PowerIn(t, 2);
    case Ease::easeOutQuad:
      return PowerOut(t, 2);
    case Ease::easeInOutQuad:
      return PowerInOut(t, 2);
    case Ease::easeInCubic:
      return PowerIn(t, 3);
    case Ease::easeOutCubic:
      return PowerOut(t, 3);
    case Ease::easeInOutCubic:
      return PowerInOut(t, 3);
    case Ease::easeInQuart:
      return PowerIn(t, 4);
    case Ease::easeOutQuart:
      return PowerOut(t, 4);
    case Ease::easeInOutQuart:
      return PowerInOut(t, 4);
    case Ease::easeInQuint:
      return PowerIn(t, 5);
    case Ease::easeOutQuint:
      return PowerOut(t, 5);
    case Ease::easeInOutQuint:
      return PowerInOut(t, 5);
    case Ease::easeInSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::easeOutSine:
      return std::sin(t * kPi / 2);
    case Ease::easeInOutSine:
      return (1 - std::cos(kPi * t)) / 2;
    case Ease::easeInExpo:
      return std::exp2(10 * t - 10);
    case Ease::easeOutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::easeInOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
    case Ease::easeInCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::easeOutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::easeInOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::spring: {
      // A sine whose frequency rises as it goes, damped by (1 − t)^2.2 and scaled so the first
      // swing overshoots the end by about a third before settling.
      const float s = std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t;
      return s * (1 + 1.2f * (1 - t));
    }
    case Ease::easeInBounce:
      return 1 - BounceOut(1 - t);
    case Ease::bounce:
    case Ease::easeOutBounce:
      return BounceOut(t);
    case Ease::easeInOutBounce:
      return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
    case Ease::easeInBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::easeOutBack: {
      const float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::easeInOutBack: {
      const float u = 2 * t;
      if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      const float v = u - 2;
      return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
    }
    case Ease::easeInElastic:
      return ElasticIn(t);
    case Ease::elastic:
    case Ease::easeOutElastic:
      return ElasticOut(t);
    case Ease::easeInOutElastic:
      return ElasticInOut(t);
    case Ease::punch:
      break;  // handled above
  }
  return t;
}

float EvaluateEase(Ease ease, float start, float end, float t) {
  // The ends are returned as given, so a finished tween sits exactly on its target.
  if (!(t > 0)) return start;
  if (t >= 1) return ease == Ease::punch ? start : end;
  return start + (end - start) * EaseCurve(ease, t);
}

}  // namespace fr
