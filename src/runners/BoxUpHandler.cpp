/*
 * Starts a box's animation once, with the ready flag and the switched-off trigger object shutting
 * out later runners.
 */
#include "runners/BoxUpHandler.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "runners/PlayerAttachTrigger.h"
#include "runners/PlayerScript.h"

namespace fr {

void BoxUpHandler::Start() { IsReadyToCollide = true; }

void BoxUpHandler::OnTriggerEnter(Collider& other) {
  if (!IsReadyToCollide) return;
  PlayerScript* runner = PlayerAttachTrigger::LiveCrowdRunner(other.gameObject());
  if (!runner) return;
  player = runner;
  IsReadyToCollide = false;
  // Without a box or an animator nothing plays, but the trigger is used up all the same.
  if (GameObject* box = MainObj.Get())
    if (Animator* a = box->GetComponent<Animator>()) a->SetEnabled(true);
  gameObject().SetActive(false);
}

}  // namespace fr
