#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class PlayerScript;

/// The volume in front of a pop-up box: the first live crowd runner to enter it starts the
/// box's animation (its animator, switched off in content, is switched on). Acts once.
class BoxUpHandler : public Component {
 public:
  Ref<PlayerScript> player;
  bool IsReadyToCollide = true;
  std::vector<int> forceDirection{20, -20};  ///< kept for content; not read
  Ref<GameObject> MainObj;                   ///< the box whose animation plays

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fr
