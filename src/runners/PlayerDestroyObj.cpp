#include "runners/PlayerDestroyObj.h"

#include "level/GameManager.h"
#include "platform/physics/Collision.h"
#include "progress/DeviceFeedback.h"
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
  GameManager* gm = GameManager::Instance.Get();
  if (runner->IsMainPlayer) {
    if (gm) gm->ExplodeAllPlayer();
    return;
  }
  if (gm) gm->ExplodePlayer(runner, false);
  DeviceFeedback::Vibrate();
}

}  // namespace fr
