#include "level/DistanceMeter.h"

#include "level/GameManager.h"
#include "level/playerParentHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"

namespace fr {

std::string DistanceMeter::RankLabel(int rank) {
  switch (rank) {
    case 1:
      return "1st";
    case 2:
      return "2nd";
    case 3:
      return "3rd";
    default:
      return std::to_string(rank) + "th";
  }
}

void DistanceMeter::Start() {
  if (Text* label = playerName.Get()) {
    if (CompareTag("Enemy") && !playerNames.empty())
      label->text = playerNames[size_t(Random::Range(0, int(playerNames.size()) - 1))];
    label->gameObject().SetActive(false);
  }
}

bool DistanceMeter::IsRacer() const {
  const GameObject* parent = gameObject().parent();
  return parent && parent->GetComponent<playerParentHandler>();
}

void DistanceMeter::Update() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || gm->levelTypeRef != LevelType::Race) return;
  if (positionInRace < 1) return;
  Text* label = playerPos.Get();
  if (!label) return;
  label->text = RankLabel(positionInRace);
  // The rank stands over the racers only: the course's idle runners and the followers share the
  // runner's model and its meter, but take no part in the ranking.
  if (IsRacer()) label->gameObject().SetActive(true);
}

}  // namespace fr
