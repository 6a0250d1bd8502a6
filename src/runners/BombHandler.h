#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"

namespace fr {

class PlayerScript;

/// A bomb on the course. The first crowd-side runner (not enemy-coloured) to touch it sets it
/// off: it disappears with a bang, and every runner within 1 unit of it is blown away; if the
/// lead runner is among them, the whole crowd is. Acts once.
class BombHandler : public Component {
 public:
  /// Radius of the blast around the bomb's position, units.
  static constexpr float kBlastRadius = 1;
  /// Seconds a spawned blast effect stays before it is removed.
  static constexpr float kEffectLifetime = 3;

  Ref<PlayerScript> player;  ///< the runner that set it off
  LayerMask layerToBlast;    ///< layers of the runners' bodies the blast reaches

  void OnTriggerEnter(Collider& other) override;
  /// Sets the engine's time scale back to 1 (kept for content; nothing calls it).
  void resetTime();

 private:
  void SpawnBlastEffect(const Vec3& at);
};

}  // namespace fr
