/*
 * Blows up the runner that touches the volume and schedules the same for the volume's owner. Both
 * blasts go through game hooks, since this object is already inactive when they are requested.
 */
#include "runners/PlayerBlastTrigger.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "progress/DeviceFeedback.h"
#include "progress/GameHooks.h"
#include "runners/PlayerAttachTrigger.h"
#include "runners/PlayerScript.h"

namespace fr {

void PlayerBlastTrigger::Start() {
  player = GetComponentInParent<PlayerScript>();
  if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
}

void PlayerBlastTrigger::OnTriggerEnter(Collider& other) {
  PlayerScript* runner = PlayerAttachTrigger::LiveCrowdRunner(other.gameObject());
  if (!runner) return;
  // Switched off before the hooks run, so the volume is spent by the first touch whatever the
  // blasts do.
  gameObject().SetActive(false);
  if (runner->IsMainPlayer)
    GameHooks::CrowdExplodes.TryCall();
  else
    GameHooks::RunnerExplodes.TryCall(runner);
  // On the controller's schedule: this volume is off already.
  GameHooks::RivalBlowsUp.TryCall(player, kOwnerBlastDelay);
  DeviceFeedback::Vibrate();
}

// The runner is looked up only after the wait, because it may have been destroyed meanwhile. The
// effect is a separate copy with its own 3 s lifetime, so it outlasts the runner, which goes after
// 0.2 s.
Routine PlayerBlastTrigger::EnemyPlayerDestroy(Ref<PlayerScript> runner, float waitTime) {
  co_await Seconds(waitTime);
  PlayerScript* r = runner.Get();
  if (!r) co_return;
  if (GameObject* fx = GameHooks::PlayerBlastEffect.Ask(nullptr)) {
    GameObject* copy = Engine::Get().Instantiate(*fx, r->transform().position(), Quat(1, 0, 0, 0));
    copy->transform().localScale = Vec3(0.5f);
    Engine::Get().Destroy(copy, 3.0f);
  }
  Engine::Get().Destroy(&r->gameObject(), 0.2f);
}

}  // namespace fr
