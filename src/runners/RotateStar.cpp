/*
 * Swaps two effects around a star's life: the glow while it waits, the other once it is collected.
 * The spin starts through a delayed call, and the star is reported last, when its object is
 * already off.
 */
#include "runners/RotateStar.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "progress/GameHooks.h"
#include "progress/SoundManager.h"
#include "runners/PlayerAttachTrigger.h"

namespace fr {

namespace {
constexpr int kStarSound = 13;

void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}
}  // namespace

void RotateStar::OnEnable() {
  Show(CoinParticleEffect, false);
  Show(StartInitialEffect, true);
  // Leaves a single pending start when the star is switched on again before its delay has run out.
  CancelInvoke("StartAnim");
  Invoke("StartAnim", delayTime);
}

void RotateStar::StartAnim() { startRotate = true; }

void RotateStar::Update() {
  if (startRotate) transform().Rotate(Vec3(0, speed * Time::deltaTime, 0));
}

void RotateStar::OnTriggerEnter(Collider& other) {
  if (!PlayerAttachTrigger::LiveCrowdRunner(other.gameObject())) return;
  if (SoundManager* s = SoundManager::Instance.Get()) s->PlaySound(kStarSound);
  Show(CoinParticleEffect, true);
  gameObject().SetActive(false);
  // Switched off separately, so a glow placed outside the star's own object goes out too.
  Show(StartInitialEffect, false);
  GameHooks::StarCollected.TryCall();
}

}  // namespace fr
