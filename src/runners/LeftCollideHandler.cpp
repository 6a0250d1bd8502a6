/*
 * Feeds entries, exits and a per-step sweep into one occupant record that writes the shared
 * left-steering flag.
 */
#include "runners/LeftCollideHandler.h"

#include "platform/physics/Collider.h"
#include "progress/GameHooks.h"

namespace fr {

void LeftCollideHandler::OnTriggerEnter(Collider& other) {
  // Without a flag to write, the whole event is skipped and the occupant goes unrecorded.
  if (bool* free = GameHooks::SideFree.Ask(nullptr, false)) occupants_.Enter(other.gameObject(), *free);
}

void LeftCollideHandler::OnTriggerExit(Collider& other) {
  if (bool* free = GameHooks::SideFree.Ask(nullptr, false)) occupants_.Exit(other.gameObject(), *free);
}

void LeftCollideHandler::FixedUpdate() {
  if (occupants_.inside.empty()) return;
  if (bool* free = GameHooks::SideFree.Ask(nullptr, false)) occupants_.Sweep(*free);
}

}  // namespace fr
