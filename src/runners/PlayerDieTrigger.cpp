#include "runners/PlayerDieTrigger.h"

#include "platform/physics/Collider.h"
#include "progress/GameHooks.h"
#include "runners/PlayerScript.h"

namespace fr {

namespace {
/// As when the lead is destroyed: its removal waits 2 s, then the level ends.
constexpr float kLeadLostAfter = 2;
}  // namespace

void PlayerDieTrigger::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (!o.CompareTag("Player")) return;
  PlayerScript* runner = o.GetComponent<PlayerScript>();
  if (!runner) return;
  player = runner;
  const bool wasAlive = !runner->PlayerDied;
  runner->canMove = false;
  runner->PlayerDied = true;
  // A lead stopped dead never reaches the finish, and nothing removes a dead runner (the ground
  // below and the blasts pass over it), so the level is lost here as when the lead is destroyed.
  if (wasAlive && runner->IsMainPlayer) GameHooks::LeadLost.TryCall(kLeadLostAfter);
}

}  // namespace fr
