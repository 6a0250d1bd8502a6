/*
 * Switches a coin group on the first entry by an object tagged Player, then deactivates its own
 * object.
 */
#include "runners/CoinsPackStatusTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "runners/CoinsPackController.h"

namespace fr {

void CoinsPackStatusTrigger::OnEnable() {
  if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
}

void CoinsPackStatusTrigger::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (CoinsPackController* group = CoinsPackControllerRef.Get()) {
    if (IsActivateTrigger)
      group->EnableCoins();
    else
      group->DisableCoins();
  }
  // Sits outside the group check, so a volume whose group reference is empty is used up too.
  gameObject().SetActive(false);
}

}  // namespace fr
