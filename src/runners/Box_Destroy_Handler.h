#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"

namespace fr {

class PlayerScript;

/// A booby-trapped crate: the first live crowd runner to hit it sends it flying and is blown
/// away itself; when that runner is the lead, the whole crowd is. Reacts once; the crate is
/// removed 4 s after the hit.
class Box_Destroy_Handler : public Component {
 public:
  /// Seconds from the hit until the crate is removed.
  static constexpr float kRemoveAfter = 4;

  Ref<PlayerScript> player;  ///< the runner that hit it
  LayerMask layerToBlast;    ///< kept for content; not read
  bool IsReadyToCollide = true;
  /// Sideways offsets (units) of the push's centre, one drawn at random per hit.
  std::vector<int> forceDirection{20, -20};

  void Start() override;
  void OnCollisionEnter(Collision& collision) override;
  /// Sets the engine's time scale back to 1 (kept for content; nothing calls it).
  void resetTime();

 private:
  float SideOffset() const;
};

}  // namespace fr
