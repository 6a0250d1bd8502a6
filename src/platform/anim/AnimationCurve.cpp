#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace fr {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation mode) : keys_(std::move(keys)), mode_(mode) {}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // Written so that a time that is not a number lands on the first key, never past the last.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly after `time`; the segment is [next - 1, next].
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (mode_ == Interpolation::Step) return a.value;
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  return a.value + (b.value - a.value) * ((time - a.time) / span);
}

}  // namespace fr
