#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class PlayerScript;

/// Remembers the last checkpoint a runner or rival passed; a rival also picks the platform it
/// aims for next.
class Checkpoint : public Component {
 public:
  Ref<PlayerScript> player;
  std::vector<Ref<GameObject>> correspondingPlatform;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fr
