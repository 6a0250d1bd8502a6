/*
 * Checks the tag, then the PlayerScript, and clears both movement flags on a runner that passes;
 * nothing here sets them again.
 */
#include "runners/SideFall.h"

#include "platform/physics/Collider.h"
#include "runners/PlayerScript.h"

namespace fr {

void SideFall::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (!o.CompareTag("Player")) return;
  PlayerScript* runner = o.GetComponent<PlayerScript>();
  if (!runner) return;
  player = runner;
  runner->canMove = false;
  runner->canMoveForward = false;
  runner->triggeredwithsidefall = true;
}

}  // namespace fr
