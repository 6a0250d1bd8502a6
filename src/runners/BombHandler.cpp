/*
 * Turns one touch by a runner that is not enemy-coloured into an explosion with two possible
 * outcomes. OnTriggerEnter gathers the runners in reach first and blows them up afterwards,
 * because the lead's presence among them decides between the crowd-wide hook and one call per
 * runner. SpawnBlastEffect adds the visual at the bomb's position in both cases.
 */
#include "runners/BombHandler.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "progress/DeviceFeedback.h"
#include "progress/GameHooks.h"
#include "progress/SoundManager.h"
#include "runners/PlayerScript.h"

namespace fr {

namespace {
constexpr int kBombSound = 7;
}

void BombHandler::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (!o.CompareTag("Player")) return;
  PlayerScript* runner = o.GetComponent<PlayerScript>();
  if (!runner || runner->IsEnemyPlayer) return;
  player = runner;
  if (SoundManager* s = SoundManager::Instance.Get()) s->PlaySound(kBombSound);
  // Switching the object off is what limits the bomb to one blast; no flag guards a second entry.
  gameObject().SetActive(false);

  const Vec3 at = transform().position();
  // The runners caught, each once (a body of several colliders is one runner).
  std::vector<Ref<PlayerScript>> caught;
  bool leadCaught = false;
  for (Collider* c : Physics::OverlapSphere(at, kBlastRadius, layerToBlast.value)) {
    GameObject& g = c->gameObject();
    // Enemy colour is tested only at the trigger, so an enemy-coloured runner inside the radius is
    // caught too.
    if (!g.CompareTag("Player")) continue;
    PlayerScript* r = g.GetComponent<PlayerScript>();
    if (!r || std::find(caught.begin(), caught.end(), Ref<PlayerScript>(r)) != caught.end()) continue;
    caught.emplace_back(r);
    leadCaught |= r->IsMainPlayer;
  }
  if (leadCaught) {
    SpawnBlastEffect(at);
    GameHooks::CrowdExplodes.TryCall();
    return;
  }
  for (const Ref<PlayerScript>& r : caught) {
    SpawnBlastEffect(at);
    // Tested on each pass, since the hook runs other code between one runner and the next.
    if (r) GameHooks::RunnerExplodes.TryCall(r.Get());
  }
  DeviceFeedback::Vibrate();
}

void BombHandler::SpawnBlastEffect(const Vec3& at) {
  // The bomb's own blast (bigger and fierier than a runner's), held by the level controller.
  GameObject* effect = GameHooks::BombBlastEffect.Ask(nullptr);
  if (!effect) return;
  Engine& engine = Engine::Get();
  engine.Destroy(engine.Instantiate(*effect, at, Quat(1, 0, 0, 0)), kEffectLifetime);
}

void BombHandler::resetTime() { Time::timeScale = 1; }

}  // namespace fr
