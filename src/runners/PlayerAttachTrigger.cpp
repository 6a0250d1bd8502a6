#include "runners/PlayerAttachTrigger.h"

#include "level/GameManager.h"
#include "platform/physics/Collider.h"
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
  idle->MoveTowardsPlayer = false;
  if (SoundManager* s = SoundManager::Instance.Get()) s->PlaySound(6);
  GameManager* gm = GameManager::Instance.Get();
  if (gm) gm->StartCoroutine(gm->JoinPlayer(player, 0));
  gameObject().SetActive(false);
  if (gm) gm->AddPlayerCollectCount();
}

}  // namespace fr
