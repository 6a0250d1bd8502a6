/*
 * Makes a rival, or a living runner other than the lead, jump as its collider leaves this trigger;
 * the lead gets a sound instead of a jump.
 */
#include "runners/SwipteUpTriggerObj.h"

#include "platform/physics/Collider.h"
#include "progress/SoundManager.h"
#include "runners/Enemy.h"
#include "runners/PlayerScript.h"

namespace fr {

void SwipteUpTriggerObj::OnTriggerExit(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag("Enemy")) {
    if (Enemy* rival = o.GetComponent<Enemy>()) StartCoroutine(rival->Jump());
    return;
  }
  if (!o.CompareTag("Player")) return;
  player = o.GetComponent<PlayerScript>();
  PlayerScript* p = player.Get();
  if (!p) return;
  if (p->IsMainPlayer)
    if (SoundManager* s = SoundManager::Instance.Get()) s->PlaySound(2);
  // The lead already jumped to leave this trigger, so it is kept out here.
  if (!p->PlayerDied && !p->IsMainPlayer) StartCoroutine(p->Jump());
}

}  // namespace fr
