/*
 * Sorts what touches the giant's volume: colliders that are not live crowd runners are ignored,
 * the lead sends the hit to the whole crowd, and another runner is reported alone.
 */
#include "runners/GiantPlayerBlastTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "progress/DeviceFeedback.h"
#include "progress/GameHooks.h"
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
  if (runner->IsMainPlayer)
    GameHooks::GiantCrushesCrowd.TryCall();
  else
    GameHooks::GiantCrushesRunner.TryCall(runner);
  // Reached after either branch, so one vibration is requested per accepted entry.
  DeviceFeedback::Vibrate();
}

}  // namespace fr
