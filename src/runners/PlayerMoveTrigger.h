#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class PlayerScript;

/// An idle runner's approach volume: when the lead runner reaches it, the idle runner runs back
/// toward the oncoming crowd. Fires once.
class PlayerMoveTrigger : public Component {
 public:
  Ref<PlayerScript> player;  ///< the idle runner it belongs to
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fr
