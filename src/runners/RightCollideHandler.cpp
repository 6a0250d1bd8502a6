#include "runners/RightCollideHandler.h"

#include "level/GameManager.h"
#include "platform/physics/Collider.h"
#include "runners/PlayerAttachTrigger.h"

namespace fr {

void RightCollideHandler::OnTriggerEnter(Collider& other) {
  if (!PlayerAttachTrigger::LiveCrowdRunner(other.gameObject())) return;
  if (GameManager* gm = GameManager::Instance.Get()) gm->CanMoveRight = false;
}

void RightCollideHandler::OnTriggerExit(Collider& other) {
  if (!PlayerAttachTrigger::LiveCrowdRunner(other.gameObject())) return;
  if (GameManager* gm = GameManager::Instance.Get()) gm->CanMoveRight = true;
}

}  // namespace fr
