#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class PlayerScript;

/// A volume beyond the side of a platform: a crowd-side runner that strays into it stops
/// running, sensing and steering, and its body is left to fall (onto the ground volume below
/// the course, which ends it). Acts on every entry.
class SideFall : public Component {
 public:
  Ref<PlayerScript> player;  ///< the last runner caught
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fr
