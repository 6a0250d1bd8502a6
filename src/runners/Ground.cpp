/*
 * Handles falls below the course by tag: a player is stopped and marked dead, a rival is reset and
 * moved back.
 */
#include "runners/Ground.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "progress/GameHooks.h"
#include "runners/Enemy.h"
#include "runners/PlayerScript.h"

namespace fr {

void Ground::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag("Player")) {
    player = o.GetComponent<PlayerScript>();
    PlayerScript* p = player.Get();
    if (!p) return;
    p->canMove = false;
    // Tested before the flag is set below, so a runner already dead is not reported again.
    if (!p->PlayerDied) GameHooks::RunnerFalls.TryCall(player);
    p->PlayerDied = true;
  } else if (o.CompareTag("Enemy")) {
    enemy = o.GetComponent<Enemy>();
    Enemy* e = enemy.Get();
    if (!e) return;
    e->ResetMovementValues();
    // Without a checkpoint the rival has its movement values reset but stays where it is.
    if (GameObject* cp = e->lastCheckpoint.Get()) {
      e->transform().SetPosition(cp->transform().position());
      if (Rigidbody* rb = e->body()) rb->SetVelocity(Vec3(0));  // do not carry the fall into the floor
    }
  }
}

}  // namespace fr
