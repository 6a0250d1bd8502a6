/*
 * Ranks the racers of a race level by straight-line distance to this object and ends the game when
 * a player enters its trigger. Start collects the meters once, and Update measures, sorts and
 * numbers them. The list order is the ranking, and startPos, raised for each rival that enters,
 * marks how many places at its head are settled.
 */
#include "level/EndFlag.h"

#include <algorithm>

#include "level/DistanceMeter.h"
#include "level/GameManager.h"
#include "level/playerParentHandler.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "runners/Enemy.h"
#include "runners/PlayerScript.h"

namespace fr {

void EndFlag::Start() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || gm->levelTypeRef != LevelType::Race) return;
  playerParentHandler* parent = playerParentHandler::Instance.Get();
  if (!parent) return;
  // Only children active at this moment are collected; one switched on later gets no rank from
  // here.
  for (const auto& child : parent->gameObject().children())
    if (child->activeInHierarchy())
      if (auto* meter = child->GetComponent<DistanceMeter>()) distanceFromtheEnd.emplace_back(meter);
}

float EndFlag::DistanceFinder(const GameObject& racer) const {
  return glm::distance(racer.transform().position(), transform().position());
}

void EndFlag::Update() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || gm->levelTypeRef != LevelType::Race || !gm->Lead()) return;
  for (size_t i = size_t(std::max(0, startPos)); i < distanceFromtheEnd.size(); ++i)
    if (DistanceMeter* m = distanceFromtheEnd[i].Get()) m->distance = DistanceFinder(m->gameObject());
  // Racers past the line keep their places at the head; only those still running are sorted
  // (a frozen rival's stale distance must not let a runner in the middle lane jump the queue).
  const size_t frozen = std::min<size_t>(size_t(std::max(0, startPos)), distanceFromtheEnd.size());
  // With startPos 2 and five racers, entries 0 and 1 stay put and the other three compete for
  // places 3 to 5. The cap on frozen keeps the start iterator within the list when startPos
  // exceeds its size.
  std::stable_sort(distanceFromtheEnd.begin() + long(frozen), distanceFromtheEnd.end(),
                   [](const Ref<DistanceMeter>& a, const Ref<DistanceMeter>& b) {
                     // Racers that are gone sort last and keep their order.
                     const float da = a ? a->distance : 1e30f;
                     const float db = b ? b->distance : 1e30f;
                     return da < db;
                   });
  // Places are index plus one. Racers that are gone sort behind the running ones, so they leave no
  // gaps in the numbers.
  for (size_t j = size_t(std::max(0, startPos)); j < distanceFromtheEnd.size(); ++j)
    if (DistanceMeter* m = distanceFromtheEnd[j].Get()) m->positionInRace = int(j) + 1;
}

void EndFlag::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag("Player")) {
    player = o.GetComponent<PlayerScript>();
    if (GameManager* gm = GameManager::Instance.Get()) gm->EndGame(player.Get());
    gameObject().SetActive(false);
  } else if (o.CompareTag("Enemy")) {
    // From the next Update on, one more entry at the head is neither measured, sorted nor
    // renumbered.
    ++startPos;
    if (Enemy* e = o.GetComponent<Enemy>()) {
      e->canMove = false;
      if (Rigidbody* rb = e->playerRigidbody.Get()) rb->isKinematic = true;
      if (Animator* a = e->playerAnimator.Get()) a->speed = 0;
    }
  }
}

}  // namespace fr
