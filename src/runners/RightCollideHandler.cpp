/*
 * Feeds entries and exits to an occupant list, which updates the shared steering flag it is
 * handed; without that flag nothing is recorded.
 */
#include "runners/RightCollideHandler.h"

#include "platform/physics/Collider.h"
#include "progress/GameHooks.h"

namespace fr {

void RightCollideHandler::OnTriggerEnter(Collider& other) {
  if (bool* free = GameHooks::SideFree.Ask(nullptr, true)) occupants_.Enter(other.gameObject(), *free);
}

void RightCollideHandler::OnTriggerExit(Collider& other) {
  if (bool* free = GameHooks::SideFree.Ask(nullptr, true)) occupants_.Exit(other.gameObject(), *free);
}

void RightCollideHandler::FixedUpdate() {
  // An empty list has nothing to sweep, so the flag is not even requested.
  if (occupants_.inside.empty()) return;
  if (bool* free = GameHooks::SideFree.Ask(nullptr, true)) occupants_.Sweep(*free);
}

}  // namespace fr
