#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"

namespace fr {

class PlayerScript;

/// A crate that a live crowd runner knocks flying: it drops onto the debris layer, becomes a
/// falling body and is removed 4 s after the first hit. Every further hit before then knocks
/// it again. Runners are not harmed.
class Box_Blast_Handler : public Component {
 public:
  /// Layer a knocked crate is moved to (content/physics.json: "Debris").
  static constexpr int kDebrisLayer = 12;
  /// Seconds from the first hit until the crate is removed.
  static constexpr float kRemoveAfter = 4;

  Ref<PlayerScript> player;  ///< the last runner that hit it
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
