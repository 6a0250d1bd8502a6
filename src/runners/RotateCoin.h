#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

/// A coin on the course: spins about its own y axis once `delayTime` has passed after it was
/// switched on; the first live crowd runner to touch it collects it (one coin for the level,
/// a sparkle, and the coin is gone).
class RotateCoin : public Component {
 public:
  /// Spin, degrees per second.
  static constexpr float kSpinSpeed = 500;

  float delayTime = 0;  ///< seconds from switch-on to the spin
  bool startRotate = false;
  Ref<GameObject> CoinParticleEffect;  ///< shown when collected; keep it outside the coin's object

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  /// Starts the spin (scheduled by switching the coin on).
  void StartAnim();
};

}  // namespace fr
