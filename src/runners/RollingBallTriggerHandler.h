#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class PlayerScript;
class RollingBallHandler;

/// The volume that releases a rolling ball: the first live crowd runner to enter it sets the
/// ball rolling. Acts once.
class RollingBallTriggerHandler : public Component {
 public:
  Ref<PlayerScript> player;
  bool IsReadyToCollide = true;
  std::vector<int> forceDirection{20, -20};  ///< kept for content; not read
  Ref<RollingBallHandler> RollingBallHandlerRef;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fr
