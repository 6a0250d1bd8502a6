/*
 * Hands an idle runner over to the crowd through the game hooks when a live crowd runner touches
 * it. The liveness test is static because other volumes share it.
 */
#include "runners/PlayerAttachTrigger.h"

#include "platform/physics/Collider.h"
#include "progress/GameHooks.h"
#include "progress/SoundManager.h"
#include "runners/PlayerScript.h"

namespace fr {

PlayerScript* PlayerAttachTrigger::LiveCrowdRunner(GameObject& o) {
  if (!o.CompareTag("Player")) return nullptr;
  PlayerScript* r = o.GetComponent<PlayerScript>();
  return r && !r->PlayerDied && !r->IsEnemyPlayer ? r : nullptr;
}

void PlayerAttachTrigger::Start() { player = GetComponentInParent<PlayerScript>(); }

void PlayerAttachTrigger::OnTriggerEnter(Collider& other) {
  if (!LiveCrowdRunner(other.gameObject())) return;
  PlayerScript* idle = player.Get();
  if (!idle) return;
  // Must be cleared for the runner to follow: while it is set, PlayerScript's physics step returns
  // before the formation walk.
  idle->MoveTowardsPlayer = false;
  if (SoundManager* s = SoundManager::Instance.Get()) s->PlaySound(6);
  GameHooks::RunnerJoins.TryCall(player);
  gameObject().SetActive(false);
  GameHooks::CrowdCounted.TryCall();
}

}  // namespace fr
