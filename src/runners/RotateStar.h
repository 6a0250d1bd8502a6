#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

/// A star on the course (three per level at most): glows and, `delayTime` after it was switched
/// on, spins about its own y axis; the first live crowd runner to touch it collects it — the
/// level's star count rises, the matching star icon of the interface lights up and the star bar
/// fills.
class RotateStar : public Component {
 public:
  float delayTime = 0;  ///< seconds from switch-on to the spin
  bool startRotate = false;
  Ref<GameObject> CoinParticleEffect;  ///< shown when collected; keep it outside the star's object
  Ref<GameObject> StartInitialEffect;  ///< the glow shown while the star waits
  float speed = 500;                   ///< spin, degrees per second

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  /// Starts the spin (scheduled by switching the star on).
  void StartAnim();
};

}  // namespace fr
