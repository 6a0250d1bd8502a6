#pragma once
#include <array>

namespace fr {

template <class E>
struct EnumNames;

/// The easing curves a tween can follow from its start value to its end value. The order is the
/// one content files use when they give an ease by number; by name they write "linear",
/// "spring", "easeInBack", "easeInOutQuart", ...
enum class Ease {
  easeInQuad,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInOutCubic,
  easeInQuart,
  easeOutQuart,
  easeInOutQuart,
  easeInQuint,
  easeOutQuint,
  easeInOutQuint,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInExpo,
  easeOutExpo,
  easeInOutExpo,
  easeInCirc,
  easeOutCirc,
  easeInOutCirc,
  linear,
  spring,  ///< overshoots the end, then settles on it
  bounce,  ///< old name kept for content numbering: same as easeOutBounce
  easeInBounce,
  easeOutBounce,
  easeInOutBounce,
  easeInBack,  ///< pulls back below the start, then accelerates to the end
  easeOutBack,
  easeInOutBack,
  elastic,  ///< old name kept for content numbering: same as easeOutElastic
  easeInElastic,
  easeOutElastic,
  easeInOutElastic,
  punch,  ///< a decaying shake about the start, amplitude (end − start); back at the start at t = 1
};

template <>
struct EnumNames<Ease> {
  static constexpr std::array names{
      "easeInQuad",   "easeOutQuad",   "easeInOutQuad",   "easeInCubic",      "easeOutCubic", "easeInOutCubic",
      "easeInQuart",  "easeOutQuart",  "easeInOutQuart",  "easeInQuint",      "easeOutQuint", "easeInOutQuint",
      "easeInSine",   "easeOutSine",   "easeInOutSine",   "easeInExpo",       "easeOutExpo",  "easeInOutExpo",
      "easeInCirc",   "easeOutCirc",   "easeInOutCirc",   "linear",           "spring",       "bounce",
      "easeInBounce", "easeOutBounce", "easeInOutBounce", "easeInBack",       "easeOutBack",  "easeInOutBack",
      "elastic",      "easeInElastic", "easeOutElastic",  "easeInOutElastic", "punch"};
};

/// Share of the way from start to end after progress `t` (0..1, clamped) along `ease`:
/// 0 at t = 0 and exactly 1 at t = 1 for every curve but punch (0 at both ends). Back, elastic
/// and spring leave 0..1 between the ends.
float EaseCurve(Ease ease, float t);

/// The value at progress `t` (0..1, clamped) of a tween from `start` to `end`. Returns exactly
/// `start` at t = 0 and exactly `end` at t = 1 (punch: `start` at both ends).
float EvaluateEase(Ease ease, float start, float end, float t);

}  // namespace fr
