#pragma once
#include <vector>

namespace fr {

/// One key of a curve: a value at a time in seconds from the clip start.
struct Keyframe {
  float time = 0;
  float value = 0;
};

/// A value over time given by keys in time order: straight lines between keys (linear) or the
/// last key's value until the next key (step, for on/off values). Before the first key the
/// curve holds the first value, after the last key the last value.
class AnimationCurve {
 public:
  enum class Interpolation { Linear, Step };

  AnimationCurve() = default;
  /// `keys` must be in non-decreasing time order (the clip loader checks this).
  AnimationCurve(std::vector<Keyframe> keys, Interpolation mode);

  /// The value at `time` seconds.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  Interpolation interpolation() const { return mode_; }
  /// Time of the last key (0 for an empty curve).
  float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
  Interpolation mode_ = Interpolation::Linear;
};

}  // namespace fr
