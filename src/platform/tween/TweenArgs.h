#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace fr {

/// Identifies one running tween (0 = none), for stopping or polling just that tween.
using TweenId = uint64_t;

/// What a tween does when it reaches its end: stop, start over from its start value, or run
/// back to its start value and on again, forever.
enum class LoopType { none, loop, pingPong };

template <>
struct EnumNames<LoopType> {
  static constexpr std::array names{"none", "loop", "pingPong"};
};

/// Target values per axis; an axis left empty keeps the value the object has when the tween
/// begins. Written as `TweenAxes{.x = 0, .y = 0}` ("scale x and y to 0") or `TweenAxes{.y = 1000}`.
struct TweenAxes {
  std::optional<float> x{}, y{}, z{};

  static TweenAxes All(const Vec3& v) { return {v.x, v.y, v.z}; }
  /// The given axes of this over `base`.
  Vec3 Over(const Vec3& base) const { return {x.value_or(base.x), y.value_or(base.y), z.value_or(base.z)}; }
};

/// How one tween runs. Fields in the order designated initialisers need them:
/// `TweenArgs{.time = 0.5f, .delay = 0.7f, .ease = Ease::spring, .isLocal = true}`.
struct TweenArgs {
  float time = 1;                  ///< seconds from start to end (one swing of a ping-pong); 0 lands at once
  float delay = 0;                 ///< seconds before it begins; the object holds its pose meanwhile
  Ease ease = Ease::easeOutExpo;   ///< curve; punch-scale always follows the punch curve
  bool isLocal = false;            ///< move and rotate: the local pose instead of the world one (scale is always local)
  LoopType loop = LoopType::none;  ///< repetition; looping tweens run until stopped
  bool ignoreTimeScale = false;    ///< runs on the unscaled clock (plays while the game is paused)
  std::function<void()> onStart{};     ///< once, when the delay is over and the start value is taken
  std::function<void()> onUpdate{};    ///< after every update that applied a value
  std::function<void()> onComplete{};  ///< once, after the last update of a tween that does not loop
};

}  // namespace fr
