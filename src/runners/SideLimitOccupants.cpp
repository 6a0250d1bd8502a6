/*
 * Tracks which runners occupy a side-limit volume and updates the caller's steering flag as they
 * enter, leave or drop out.
 */
#include "runners/SideLimitOccupants.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "runners/PlayerAttachTrigger.h"

namespace fr {

void SideLimitOccupants::Enter(GameObject& runner, bool& canMove) {
  if (!PlayerAttachTrigger::LiveCrowdRunner(runner)) return;
  // A runner already listed is not added twice, though the flag is cleared again.
  if (std::none_of(inside.begin(), inside.end(), [&](const Ref<GameObject>& r) { return r.Get() == &runner; }))
    inside.emplace_back(&runner);
  canMove = false;
}

void SideLimitOccupants::Exit(GameObject& runner, bool& canMove) {
  std::erase_if(inside, [&](const Ref<GameObject>& r) { return r.Get() == &runner; });
  if (PlayerAttachTrigger::LiveCrowdRunner(runner)) canMove = true;
}

void SideLimitOccupants::Sweep(bool& canMove) {
  const size_t before = inside.size();
  std::erase_if(inside, [](const Ref<GameObject>& r) {
    GameObject* o = r.Get();
    return !o || !o->activeInHierarchy() || !PlayerAttachTrigger::LiveCrowdRunner(*o);
  });
  // The flag changes only when someone was removed, so an unchanged volume keeps its block.
  if (inside.size() != before) canMove = true;
}

}  // namespace fr
