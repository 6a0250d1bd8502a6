/*
 * Offers the player one character that is still locked. Open finds it, places its model on the
 * page and picks the buttons; both ways of claiming end in UnlockOffered, which unlocks and
 * selects the character and closes the page. LockedPlayerIndex carries the offer from Open to the
 * claim, so Open has to run first. One hook in GameHooks opens the page and another reports that
 * it has closed.
 */
#include "menus/NewSkinUnlockPageHandler.h"

#include "ads/AdManager.h"
#include "menus/UpgradeController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "progress/GameHooks.h"
#include "progress/SoundManager.h"
#include "progress/StaticVariables.h"
#include "runners/ChangeAnimator.h"

namespace fr {

void NewSkinUnlockPageHandler::Awake() {
  // Only the page that finds Instance empty takes it and the hook; a later one just hides itself.
  // The hook opens the video offer, not the free one.
  if (!Instance) {
    Instance = this;
    GameHooks::OpenNewCharacterPage.Bind(this, [this] { Open(false); });
  }
  SetActive(MainPage, false);
}

void NewSkinUnlockPageHandler::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
  GameHooks::OpenNewCharacterPage.Unbind(this);
}

int NewSkinUnlockPageHandler::FirstLockedCharacter() {
  // Character 0 is always unlocked, so 0 means there is nothing left to offer.
  for (int i = 1; i < StaticVariables::CharacterCount; ++i)
    if (!StaticVariables::IsPlayerUnlocked(i)) return i;
  return 0;
}

void NewSkinUnlockPageHandler::Open(bool UnlockFreeCharacter) {
  SetActive(MainPage, true);
  LockedPlayerIndex = FirstLockedCharacter();
  // The page is already switched on here, so Close hides it again and also reports the closing
  // through the hook.
  if (LockedPlayerIndex == 0) {
    Log::Info("------- All Players are Unlocked");
    Close();
    return;
  }
  if (GameObject* old = shownModel_.Get()) Engine::Get().Destroy(old);
  shownModel_.Reset();
  GameObject* page = MainPage.Get();
  const size_t i = size_t(LockedPlayerIndex);
  // An index past the list or an empty entry leaves the page without a model; the name and buttons
  // are still set, so the character can be claimed all the same.
  if (page && i < Players.size() && Players[i]) {
    GameObject* model = Engine::Get().Instantiate(*Players[i].Get(), page);
    model->transform().localScale = Vec3(150);
    model->transform().localPosition = Vec3(0, -200, -100);
    if (auto* look = model->GetComponent<ChangeAnimator>()) look->IsUpgradePage = true;
    shownModel_ = model;
  } else {
    Log::Error("new character page: no model for character " + std::to_string(LockedPlayerIndex));
  }
  // With 17 names, index 17 fails the test 17 < 17 and shows "CHARACTER 18", as the fallback
  // counts from 1.
  if (Text* name = T_CharacterName.Get())
    name->text = i < CharacterNames.size() ? CharacterNames[i] : "CHARACTER " + std::to_string(i + 1);
  SetActive(B_GetFree, UnlockFreeCharacter);
  SetActive(B_Claim, !UnlockFreeCharacter);
  SetActive(B_NoThans, !UnlockFreeCharacter);
  StartCoroutine(StopEntranceAfter(3));
}

Routine NewSkinUnlockPageHandler::StopEntranceAfter(float seconds) {
  co_await Seconds(seconds);
  if (GameObject* page = MainPage.Get())
    if (Animator* entrance = page->GetComponent<Animator>()) entrance->SetEnabled(false);
}

void NewSkinUnlockPageHandler::Close() {
  SetActive(MainPage, false);
  GameHooks::NewCharacterPageClosed.TryCall();
}

void NewSkinUnlockPageHandler::UnlockOffered() {
  // 0 means nothing is on offer: Open has not run yet or found every character unlocked.
  if (LockedPlayerIndex <= 0) return;
  StaticVariables::SetPlayerUnlocked(LockedPlayerIndex, true);
  StaticVariables::_iSelectedPlayer = LockedPlayerIndex;
  // The character shop of the complete page shows the new state of its cards.
  if (UpgradeController* shop = UpgradeController::Instance.Get()) shop->RecheckAllPlayerBtnStatus();
  Close();
}

void NewSkinUnlockPageHandler::ClaimBtnClick() {
  SoundManager::PlayButtonSound();
  AdManager* ads = AdManager::instance.Get();
  if (!ads) {
    UnlockOffered();
    return;
  }
  // The Ref is checked when the callback runs, so a page that is gone by then unlocks nothing.
  Ref<NewSkinUnlockPageHandler> self(this);
  ads->ShowRewardVideoWithCallback([self](bool) {
    if (NewSkinUnlockPageHandler* page = self.Get()) page->UnlockOffered();
  });
}

void NewSkinUnlockPageHandler::FreeClaimBtnClick() {
  SoundManager::PlayButtonSound();
  UnlockOffered();
}

void NewSkinUnlockPageHandler::NoThanksBtnClick() {
  SoundManager::PlayButtonSound();
  Close();
}

}  // namespace fr
