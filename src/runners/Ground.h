#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class PlayerScript;
class Enemy;

/// The volume below the course: a runner of the player's side that falls into it dies; a
/// rival is put back at its last checkpoint.
class Ground : public Component {
 public:
  Ref<PlayerScript> player;
  Ref<Enemy> enemy;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fr
