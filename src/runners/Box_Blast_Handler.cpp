#include "runners/Box_Blast_Handler.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "progress/DeviceFeedback.h"
#include "progress/SoundManager.h"
#include "runners/PlayerAttachTrigger.h"
#include "runners/PlayerScript.h"

namespace fr {

namespace {
constexpr int kBoxHitSound = 3;
constexpr float kForce = 80;
constexpr float kRadius = 500;
constexpr float kLift = 30;
constexpr float kSmashTime = 0.15f;  // seconds for a knocked crate's drawn parts to shrink away
}  // namespace

float Box_Blast_Handler::SideOffset() const {
  if (forceDirection.empty()) return 0;
  return float(forceDirection[size_t(Random::Range(0, int(forceDirection.size()) - 1))]);
}

void Box_Blast_Handler::Start() { IsReadyToCollide = true; }

void Box_Blast_Handler::OnCollisionEnter(Collision& collision) {
  if (!IsReadyToCollide || !collision.gameObject) return;
  PlayerScript* runner = PlayerAttachTrigger::LiveCrowdRunner(*collision.gameObject);
  if (!runner) return;
  player = runner;
  if (SoundManager* s = SoundManager::Instance.Get()) s->PlaySound(kBoxHitSound);
  gameObject().layer = kDebrisLayer;
  if (Rigidbody* rb = GetComponent<Rigidbody>()) {
    rb->isKinematic = false;
    rb->useGravity = true;
    rb->constraints = RigidbodyConstraints::None;
    // From far behind the crate (toward the oncoming crowd) and off to one side.
    const float side = SideOffset();
    rb->AddExplosionForce(kForce, transform().position() - Vec3(side, 2, 50), kRadius, kLift);
  }
  // The knocked crate no longer stops runners (it is debris now), so the runners behind the
  // first would run through it: its box shrinks away at once (its shadow goes with it), and
  // the player sees it smashed instead of heads and bodies passing through it.
  for (const auto& part : gameObject().children()) {
    if (part->name == "Shadow")
      part->SetActive(false);
    else
      Tween::ScaleTo(*part, Vec3(0), TweenArgs{.time = kSmashTime, .ease = Ease::linear});
  }
  Engine::Get().Destroy(&gameObject(), kRemoveAfter);  // the first hit's removal is the one that counts
  DeviceFeedback::Vibrate();
}

void Box_Blast_Handler::resetTime() { Time::timeScale = 1; }

}  // namespace fr
