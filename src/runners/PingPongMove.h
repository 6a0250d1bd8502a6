#pragma once
#include <array>

#include "platform/core/Component.h"

namespace fr {

/// Scenery that slides back and forth forever between where it starts and a point
/// `endPosVal` units along world +z (`forward`) or +x (`side`), each way taking `duration`
/// seconds with a quartic ease in and out. Set to `back` it stays put.
class PingPongMove : public Component {
 public:
  enum class direction { forward, back, side };

  float duration = 1;   ///< seconds per swing
  float endPosVal = 0;  ///< units
  direction _dir = direction::forward;

  void Start() override;

  /// The two ends of the swing in world space (both the start point until it has started).
  Vec3 SwingFrom() const { return from_; }
  Vec3 SwingTo() const { return to_; }

 private:
  Vec3 from_{0}, to_{0};
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<PingPongMove::direction> {
  static constexpr std::array names{"forward", "back", "side"};
};

}  // namespace fr
