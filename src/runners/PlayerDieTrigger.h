#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class PlayerScript;

/// A kill volume: any crowd-side runner entering it stops dead where it is — not blown away,
/// not removed, and it keeps its place in the crowd list. When that is the lead, the level is
/// lost 2.1 s later, as when the lead is destroyed. Acts on every entry.
class PlayerDieTrigger : public Component {
 public:
  Ref<PlayerScript> player;  ///< the last runner caught
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fr
