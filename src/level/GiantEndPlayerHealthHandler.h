#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Image;

/// The end giant's health bar. At the finish of an attack level the controller sets
/// `FinalHealthValue` and calls AttackEnemy: after 2 s the bar drains over 5 s toward it, the
/// giant strikes one runner each time the bar passes a step, and the bar's end decides the
/// level. Reached through `Instance`.
class GiantEndPlayerHealthHandler : public Component {
 public:
  static inline Ref<GiantEndPlayerHealthHandler> Instance;

  Ref<Image> HealthFillBar;
  Ref<GameObject> CanvasObj;
  float Health = 1;
  float FinalHealthValue = 0;
  float DestroyFrequecy = 0;
  float DestroyAtHealth = 0;
  /// True once the fight has been decided.
  bool FightEnded = false;
  /// Strikes the giant has made in this fight.
  int StrikeCount = 0;

  void Awake() override;
  void OnDestroy() override;
  void AttackEnemy();
  void SetHealth(float currentVal);
};

}  // namespace fr
