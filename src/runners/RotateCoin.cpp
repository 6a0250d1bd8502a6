/*
 * Runs a coin from its delayed spin to its collection. Switching it on hides the sparkle and
 * schedules the spin; a live crowd runner's touch reverses the picture and reports the coin.
 */
#include "runners/RotateCoin.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "progress/GameHooks.h"
#include "progress/SoundManager.h"
#include "runners/PlayerAttachTrigger.h"

namespace fr {

namespace {
constexpr int kCoinSound = 17;
}

void RotateCoin::OnEnable() {
  if (GameObject* fx = CoinParticleEffect.Get()) fx->SetActive(false);
  // Drops a start still pending from an earlier switch-on, so only the newest delay counts.
  CancelInvoke("StartAnim");
  Invoke("StartAnim", delayTime);
}

void RotateCoin::StartAnim() { startRotate = true; }

void RotateCoin::Update() {
  // Scaled by frame time to keep the rate steady: a 0.02 s frame turns the coin 10 degrees.
  if (startRotate) transform().Rotate(Vec3(0, kSpinSpeed * Time::deltaTime, 0));
}

void RotateCoin::OnTriggerEnter(Collider& other) {
  if (!PlayerAttachTrigger::LiveCrowdRunner(other.gameObject())) return;
  if (SoundManager* s = SoundManager::Instance.Get()) s->PlaySound(kCoinSound);
  if (GameObject* fx = CoinParticleEffect.Get()) fx->SetActive(true);
  gameObject().SetActive(false);
  GameHooks::CoinCollected.TryCall();
}

}  // namespace fr
