#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class PlayerScript;

/// A giant's blast volume: every live crowd runner that touches it is knocked away with the
/// giant's weaker push (the whole crowd when it is the lead). Its own mesh is an editor marker
/// and is hidden. Stays armed.
class GiantPlayerBlastTrigger : public Component {
 public:
  Ref<PlayerScript> player;  ///< the runner among its parents, if any (not read further)

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fr
