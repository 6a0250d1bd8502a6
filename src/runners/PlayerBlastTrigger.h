#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class PlayerScript;

/// The blast volume of an enemy-coloured runner: the first live crowd runner to touch it is
/// blown away (the whole crowd when it is the lead), and the enemy-coloured runner blows up
/// 2 s later. Its own mesh is an editor marker and is hidden. Acts once.
class PlayerBlastTrigger : public Component {
 public:
  /// Seconds from the touch until the enemy-coloured runner blows up.
  static constexpr float kOwnerBlastDelay = 2;

  Ref<PlayerScript> player;  ///< the runner it belongs to (found among its parents)

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  /// Waits `waitTime` seconds, shows the level's blast effect (half size) at the runner and
  /// removes the runner 0.2 s later. Kept for content; nothing here starts it.
  Routine EnemyPlayerDestroy(Ref<PlayerScript> runner, float waitTime);
};

}  // namespace fr
