/*
 * Passes each hit by a live crowd runner to the game hooks as a blast. The body stays active and
 * keeps no record of hits, so only the runner's own state stops a repeat.
 */
#include "runners/PlayerDestroyObj.h"

#include "platform/physics/Collision.h"
#include "progress/DeviceFeedback.h"
#include "progress/GameHooks.h"
#include "progress/SoundManager.h"
#include "runners/PlayerAttachTrigger.h"
#include "runners/PlayerScript.h"

namespace fr {

namespace {
constexpr int kHitSound = 3;
}

void PlayerDestroyObj::Start() { IsReadyToCollide = true; }

void PlayerDestroyObj::OnCollisionEnter(Collision& collision) {
  if (!collision.gameObject) return;
  PlayerScript* runner = PlayerAttachTrigger::LiveCrowdRunner(*collision.gameObject);
  if (!runner) return;
  if (SoundManager* s = SoundManager::Instance.Get()) s->PlaySound(kHitSound);
  // The lead's hit returns early: the whole crowd goes through one call, and the vibration below
  // is for followers only.
  if (runner->IsMainPlayer) {
    GameHooks::CrowdExplodes.TryCall();
    return;
  }
  GameHooks::RunnerExplodes.TryCall(runner);
  DeviceFeedback::Vibrate();
}

}  // namespace fr
