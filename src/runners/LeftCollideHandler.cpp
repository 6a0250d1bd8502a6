#include "runners/LeftCollideHandler.h"

#include "level/GameManager.h"
#include "platform/physics/Collider.h"
#include "runners/PlayerAttachTrigger.h"

namespace fr {

void LeftCollideHandler::OnTriggerEnter(Collider& other) {
  if (!PlayerAttachTrigger::LiveCrowdRunner(other.gameObject())) return;
  if (GameManager* gm = GameManager::Instance.Get()) gm->CanMoveLeft = false;
}

void LeftCollideHandler::OnTriggerExit(Collider& other) {
  if (!PlayerAttachTrigger::LiveCrowdRunner(other.gameObject())) return;
  if (GameManager* gm = GameManager::Instance.Get()) gm->CanMoveLeft = true;
}

}  // namespace fr
