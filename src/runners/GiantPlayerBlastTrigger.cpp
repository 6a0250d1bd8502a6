#include "runners/GiantPlayerBlastTrigger.h"

#include "level/GameManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "progress/DeviceFeedback.h"
#include "runners/PlayerAttachTrigger.h"
#include "runners/PlayerScript.h"

namespace fr {

void GiantPlayerBlastTrigger::Start() {
  player = GetComponentInParent<PlayerScript>();
  if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
}

void GiantPlayerBlastTrigger::OnTriggerEnter(Collider& other) {
  PlayerScript* runner = PlayerAttachTrigger::LiveCrowdRunner(other.gameObject());
  if (!runner) return;
  if (GameManager* gm = GameManager::Instance.Get()) {
    if (runner->IsMainPlayer) gm->ExplodeAllPlayer_Giant();
    else gm->ExplodePlayer_Giant(runner);
  }
  DeviceFeedback::Vibrate();
}

}  // namespace fr
