/*
 * Keeps each runner's or rival's lastCheckpoint at the newest one entered, and gives a rival a
 * random next platform. A rival meeting an empty platform list is left unchanged.
 */
#include "level/Checkpoint.h"

#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "runners/Enemy.h"
#include "runners/PlayerScript.h"

namespace fr {

void Checkpoint::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag("Player")) {
    player = o.GetComponent<PlayerScript>();
    if (PlayerScript* p = player.Get()) p->lastCheckpoint = &gameObject();
  } else if (o.CompareTag("Enemy") && !correspondingPlatform.empty()) {
    if (Enemy* e = o.GetComponent<Enemy>()) {
      // The branch above guarantees at least one platform, so the upper bound is never negative.
      e->nearestPlatform = correspondingPlatform[size_t(Random::Range(0, int(correspondingPlatform.size()) - 1))];
      e->lastCheckpoint = &gameObject();
    }
  }
}

}  // namespace fr
