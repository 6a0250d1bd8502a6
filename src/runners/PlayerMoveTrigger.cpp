/*
 * Starts an idle runner's walk toward the crowd when the lead arrives. The walk itself runs in
 * PlayerScript's physics step and lasts until the attach volume clears the flag.
 */
#include "runners/PlayerMoveTrigger.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "runners/PlayerScript.h"

namespace fr {

void PlayerMoveTrigger::Start() {
  player = GetComponentInParent<PlayerScript>();
  if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
}

void PlayerMoveTrigger::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (!o.CompareTag("Player")) return;
  PlayerScript* runner = o.GetComponent<PlayerScript>();
  if (!runner || !runner->IsMainPlayer) return;
  // The volume is used up even when no idle runner was found among its parents.
  gameObject().SetActive(false);
  PlayerScript* idle = player.Get();
  if (!idle) return;
  // This default is also the base of the obstacle boost cap, which becomes 6 + 4 = 10 units/s.
  idle->defaultForwardMoveSpeed = 6;
  idle->MoveTowardsPlayer = true;
  idle->grounded = true;
  if (Animator* a = idle->anim()) {
    a->SetBool("CanRun", true);
    a->SetBool("Grounded", true);
  }
}

}  // namespace fr
