/*
 * Pages the character shop through its sets of cards and keeps the cards in step with the saved
 * progress. Start picks the opening set from the highest unlocked character, parks the other
 * panels, refreshes the cards and hangs a character model under each. The next and previous clicks
 * then move CurrentSet by one and re-place just the two panels concerned. Panel lookups tolerate
 * bad indexes, so the paging code does not check its neighbours first.
 */
#include "menus/UpgradeController.h"

#include <algorithm>
#include <string>

#include "menus/UpgradeBtnsController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "progress/GameHooks.h"
#include "progress/StaticVariables.h"
#include "runners/ChangeAnimator.h"

namespace fr {

void UpgradeController::Awake() {
  // The first controller to wake keeps the slot, and OnDestroy empties it only for that owner.
  if (!Instance) Instance = this;
}

void UpgradeController::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

bool UpgradeController::Contains(const std::vector<int>& list, int index) {
  return std::find(list.begin(), list.end(), index) != list.end();
}

// Gives null for an index outside the list, so Place does nothing and LocalY returns 0 there. With
// a single set, NextBtnClick relies on this when it parks panel -1.
GameObject* UpgradeController::Set(int i) const {
  return i >= 0 && i < int(PlayerSets.size()) ? PlayerSets[size_t(i)].Get() : nullptr;
}

float UpgradeController::LocalY(int i) const {
  const GameObject* s = Set(i);
  return s ? s->transform().localPosition.y : 0;
}

void UpgradeController::Place(int i, float x, float y) {
  if (GameObject* s = Set(i)) s->transform().localPosition = Vec3(x, y, 0);
}

void UpgradeController::Start() {
  // The set of the highest unlocked character is the one on show.
  int last = 0;
  // Counts down, so the first hit is the highest unlocked character. Character 7 gives 7 / 3 = 2,
  // the third set; with no hit, last stays 0.
  for (int i = StaticVariables::CharacterCount - 1; i >= 1; --i)
    if (StaticVariables::IsPlayerUnlocked(i)) {
      last = i;
      break;
    }
  // A content with fewer sets than characters need still shows one that exists.
  CurrentSet = std::clamp(last / 3, 0, std::max(TotalSets - 1, 0));

  GameObject* next = G_NextBtn.Get();
  GameObject* prev = G_PrevBtn.Get();
  if (CurrentSet == 0) {
    if (next) next->SetActive(true);
    if (prev) prev->SetActive(false);
  } else {
    if (next) next->SetActive(CurrentSet + 1 != TotalSets);
    if (prev) prev->SetActive(true);
  }

  // Changes x alone and keeps each panel's own height: with CurrentSet 2, panels 0 and 1 go to
  // -1600 and panels from 3 on to 1600.
  for (int i = 0; i < int(PlayerSets.size()); ++i)
    Place(i, i == CurrentSet ? 0 : (i < CurrentSet ? -kParkedX : kParkedX), LocalY(i));

  RecheckAllPlayerBtnStatus();
  SpawnCardModels();
}

void UpgradeController::SpawnCardModels() {
  const std::vector<Ref<GameObject>>* models = GameHooks::CharacterModels.Ask(nullptr);
  if (!models) {
    Log::Info("UpgradeController: no level controller, the cards show no characters");
    return;
  }
  // Cards and models are paired by position; a gap in either list is logged and skipped, so the
  // remaining cards still get their models.
  for (size_t i = 0; i < UpgradePlayersBtnsList.size(); ++i) {
    UpgradeBtnsController* card = UpgradePlayersBtnsList[i].Get();
    GameObject* model = i < models->size() ? (*models)[i].Get() : nullptr;
    if (!card || !model) {
      Log::Error("UpgradeController: card " + std::to_string(i) + " has no " + (card ? "character model" : "card"));
      continue;
    }
    GameObject* copy = Engine::Get().Instantiate(*model, &card->gameObject());
    Transform& t = copy->transform();
    t.localScale = Vec3(kModelScale);
    t.localPosition = Vec3(0, -70, -20);
    t.SetLocalEulerAngles(Vec3(0, 180, 0));  // the model's front toward the player
    if (auto* ca = copy->GetComponent<ChangeAnimator>()) ca->IsUpgradePage = true;  // a dance, chosen at its start
  }
}

void UpgradeController::RecheckAllPlayerBtnStatus() {
  for (auto& card : UpgradePlayersBtnsList)
    if (UpgradeBtnsController* c = card.Get()) c->SetBtnStatus();
}

void UpgradeController::NextBtnClick() {
  const int was = CurrentSet;
  if (CurrentSet < TotalSets - 1) ++CurrentSet;
  if (CurrentSet + 1 == TotalSets)
    if (GameObject* next = G_NextBtn.Get()) next->SetActive(false);
  if (GameObject* prev = G_PrevBtn.Get(); prev && !prev->activeSelf()) prev->SetActive(true);
  // The arriving panel takes the height of the one it replaces: going from 1 to 2, panel 2 lands
  // at x 0 with panel 1's y, then panel 1 is parked left. On the last set the index stays put and
  // both panels are placed where they already belong.
  Place(CurrentSet, 0, LocalY(was));
  Place(CurrentSet - 1, -kParkedX, LocalY(CurrentSet - 1));
}

void UpgradeController::PrevBtnClick() {
  const int was = CurrentSet;
  if (CurrentSet > 0) --CurrentSet;
  if (CurrentSet == 0)
    if (GameObject* prev = G_PrevBtn.Get()) prev->SetActive(false);
  if (GameObject* next = G_NextBtn.Get(); next && !next->activeSelf()) next->SetActive(true);
  Place(CurrentSet, 0, LocalY(was));
  Place(CurrentSet + 1, kParkedX, LocalY(CurrentSet + 1));
}

void UpgradeController::ShowBalance() {
  if (Text* t = T_CoinsCount.Get()) t->text = std::to_string(int(StaticVariables::StoreCoins));
}

}  // namespace fr
