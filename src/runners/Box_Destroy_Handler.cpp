/*
 * Handles the single hit that sets a trapped crate off. The crate's body gets gravity and an
 * explosion force here, while the harm to runners goes out through GameHooks. The ready flag,
 * raised in Start and lowered by the first accepted hit, keeps the crate from blowing up more
 * runners in the seconds before it is removed.
 */
#include "runners/Box_Destroy_Handler.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "progress/DeviceFeedback.h"
#include "progress/GameHooks.h"
#include "progress/SoundManager.h"
#include "runners/PlayerAttachTrigger.h"
#include "runners/PlayerScript.h"

namespace fr {

namespace {
constexpr int kBoxHitSound = 3;
constexpr float kForce = 750;
constexpr float kRadius = 500;
constexpr float kLift = 30;
}  // namespace

float Box_Destroy_Handler::SideOffset() const {
  // An empty list has no index to draw, so the push then gets no sideways offset.
  if (forceDirection.empty()) return 0;
  return float(forceDirection[size_t(Random::Range(0, int(forceDirection.size()) - 1))]);
}

void Box_Destroy_Handler::Start() { IsReadyToCollide = true; }

void Box_Destroy_Handler::OnCollisionEnter(Collision& collision) {
  if (!IsReadyToCollide || !collision.gameObject) return;
  PlayerScript* runner = PlayerAttachTrigger::LiveCrowdRunner(*collision.gameObject);
  if (!runner) return;
  IsReadyToCollide = false;
  player = runner;
  if (SoundManager* s = SoundManager::Instance.Get()) s->PlaySound(kBoxHitSound);
  if (Rigidbody* rb = GetComponent<Rigidbody>()) {
    // The kinematic flag stays as the content set it.
    rb->useGravity = true;
    rb->constraints = RigidbodyConstraints::None;
    const float side = SideOffset();
    // With side 20, a crate at (0, 0, 100) has the centre of its push at (-20, -1, 50).
    rb->AddExplosionForce(kForce, transform().position() - Vec3(side, 1, 50), kRadius, kLift);
  }
  Engine::Get().Destroy(&gameObject(), kRemoveAfter);

  if (runner->IsMainPlayer) {
    GameHooks::CrowdExplodes.TryCall();
    return;
  }
  // A runner already marked dead is not reported again, though the vibration still follows.
  if (!runner->PlayerDied) GameHooks::RunnerExplodes.TryCall(runner);
  DeviceFeedback::Vibrate();
}

void Box_Destroy_Handler::resetTime() { Time::timeScale = 1; }

}  // namespace fr
