#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class CoinsPackController;

/// A volume before (showing) or after (hiding) a coin group: the first crowd-side runner to
/// enter it switches the group's coins on or off. Its own mesh is an editor marker and is
/// hidden. Acts once.
class CoinsPackStatusTrigger : public Component {
 public:
  Ref<CoinsPackController> CoinsPackControllerRef;
  bool IsActivateTrigger = true;  ///< true: shows the coins; false: hides them

  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fr
