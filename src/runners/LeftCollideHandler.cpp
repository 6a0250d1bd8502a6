#include "runners/LeftCollideHandler.h"

#include "level/GameManager.h"
#include "platform/physics/Collider.h"

namespace fr {

void LeftCollideHandler::OnTriggerEnter(Collider& other) {
  if (GameManager* gm = GameManager::Instance.Get()) occupants_.Enter(other.gameObject(), gm->CanMoveLeft);
}

void LeftCollideHandler::OnTriggerExit(Collider& other) {
  if (GameManager* gm = GameManager::Instance.Get()) occupants_.Exit(other.gameObject(), gm->CanMoveLeft);
}

void LeftCollideHandler::FixedUpdate() {
  if (occupants_.inside.empty()) return;
  if (GameManager* gm = GameManager::Instance.Get()) occupants_.Sweep(gm->CanMoveLeft);
}

}  // namespace fr
