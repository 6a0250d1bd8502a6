#include "runners/RightCollideHandler.h"

#include "level/GameManager.h"
#include "platform/physics/Collider.h"

namespace fr {

void RightCollideHandler::OnTriggerEnter(Collider& other) {
  if (GameManager* gm = GameManager::Instance.Get()) occupants_.Enter(other.gameObject(), gm->CanMoveRight);
}

void RightCollideHandler::OnTriggerExit(Collider& other) {
  if (GameManager* gm = GameManager::Instance.Get()) occupants_.Exit(other.gameObject(), gm->CanMoveRight);
}

void RightCollideHandler::FixedUpdate() {
  if (occupants_.inside.empty()) return;
  if (GameManager* gm = GameManager::Instance.Get()) occupants_.Sweep(gm->CanMoveRight);
}

}  // namespace fr
