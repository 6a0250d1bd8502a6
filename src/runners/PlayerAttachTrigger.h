#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class PlayerScript;

/// An idle runner's attach volume: the first live crowd runner to touch it makes the idle
/// runner join the crowd. Fires once.
class PlayerAttachTrigger : public Component {
 public:
  Ref<PlayerScript> player;  ///< the idle runner it belongs to
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  /// A "Player"-tagged runner that is alive and not enemy-coloured.
  static PlayerScript* LiveCrowdRunner(GameObject& o);
};

}  // namespace fr
