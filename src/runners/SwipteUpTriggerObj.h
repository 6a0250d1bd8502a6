#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class PlayerScript;

/// Left where the lead runner jumped on an upward swipe: every follower passing the point
/// jumps there too (and rivals do).
class SwipteUpTriggerObj : public Component {
 public:
  Ref<PlayerScript> player;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace fr
