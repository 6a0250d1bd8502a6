/*
 * Drives one character card of the shop. SetBtnStatus derives what the card shows from the unlock
 * state, the selected character and the shop's index lists, and the click methods change that
 * state and then ask for a refresh. Buying and watching a video meet in Unlock, which also selects
 * the character. When an UpgradeController exists, the refresh covers the whole shop; otherwise it
 * covers this card alone.
 */
#include "menus/UpgradeBtnsController.h"

#include <string>

#include "ads/AdManager.h"
#include "menus/UpgradeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/WebViewActivity.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/SoundManager.h"
#include "progress/StaticVariables.h"

namespace fr {

// Reads a card picture from a JSON object with the optional keys "sprite" and "color"; a key that
// is absent leaves that part of `out` as it was.
void FieldCodec<CardPicture>::Read(const nlohmann::json& j, CardPicture& out, ReadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected {\"sprite\": ..., \"color\": ...}, got " + std::string(j.type_name()));
  const std::string field = ctx.field;
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Extends the field path for error messages: inside a field named "f", a bad colour is
    // reported under "f.color". The saved copy keeps the keys from piling up.
    ctx.field = field + "." + it.key();
    if (it.key() == "sprite")
      FieldCodec<std::string>::Read(it.value(), out.sprite, ctx);
    else if (it.key() == "color")
      FieldCodec<Color>::Read(it.value(), out.color, ctx);
    else
      ctx.Fail("unknown key of a card picture");
  }
  // The caller goes on using the same context, so its own path is put back.
  ctx.field = field;
}

namespace {
// Guards the lookups by Index, such as the one into PlayerCost, where a negative number cast to
// size_t would become a huge position.
bool IsCharacter(int index) { return index >= 0 && index < StaticVariables::CharacterCount; }

void PlayShopSound(int index) {
  if (SoundManager* s = SoundManager::Instance.Get()) s->PlaySound(index);
}
}  // namespace

// Gives the player the first character. Each card writes the same value, so the order in which
// cards wake does not matter.
void UpgradeBtnsController::Awake() { PlayerPrefs::SetInt(StaticVariables::PlayerUnlock[0], 1); }

void UpgradeBtnsController::ShowBackPatch(size_t which) {
  Image* img = BackPatch.Get();
  // With no image or no picture at that position the card keeps its present back.
  if (!img || which >= BackPatchSprites.size()) return;
  img->sprite = BackPatchSprites[which].sprite;
  img->color = BackPatchSprites[which].color;
}

void UpgradeBtnsController::SetBtnStatus() {
  // Everything goes off first, so each branch below switches on just what its case needs and
  // nothing stays from the previous state.
  SetActive(LockImg, false);
  SetActive(SelectBtn, false);
  SetActive(SelectedTxtObj, false);
  SetActive(WatchToGetBtn, false);
  SetActive(BuyBtn, false);
  if (!IsCharacter(Index)) {
    Log::Error("UpgradeBtnsController '" + gameObject().Path() + "': no character " + std::to_string(Index));
    SetActive(LockImg, true);
    return;
  }

  // Ownership is tested before the lists, so a character bought earlier is no longer offered
  // although its index is still listed.
  if (StaticVariables::IsPlayerUnlocked(Index)) {
    if (StaticVariables::_iSelectedPlayer == Index)
      SetActive(SelectedTxtObj, true);
    else
      SetActive(SelectBtn, true);
    ShowBackPatch(0);
    return;
  }
  const UpgradeController* shop = UpgradeController::Instance.Get();
  // An index found in both lists is offered for coins, since this test comes first. One found in
  // neither, or a card without a shop, shows the lock and no button.
  if (shop && UpgradeController::Contains(shop->BuyPlayerIndexList, Index)) {
    SetActive(BuyBtn, true);
    // The price label is the Text on the buy button's first child; without one the button appears
    // with its label unset.
    if (GameObject* buy = BuyBtn.Get(); buy && buy->transform().childCount() > 0)
      if (Text* price = buy->transform().GetChild(0)->gameObject().GetComponent<Text>())
        price->text = std::to_string(StaticVariables::PlayerCost[size_t(Index)]);
    ShowBackPatch(0);
    SetActive(LockImg, true);
  } else if (shop && UpgradeController::Contains(shop->WatchToGetPlayerIndexList, Index)) {
    SetActive(WatchToGetBtn, true);
    ShowBackPatch(1);
    SetActive(LockImg, true);
  } else {
    SetActive(LockImg, true);
  }
}

void UpgradeBtnsController::SelectBtnClick() {
  // Only a character the player owns can be played.
  if (!StaticVariables::IsPlayerUnlocked(Index)) return;
  StaticVariables::_iSelectedPlayer = Index;
  // The card selected before has to lose its label too, which takes a refresh of all cards.
  if (UpgradeController* shop = UpgradeController::Instance.Get())
    shop->RecheckAllPlayerBtnStatus();
  else
    SetBtnStatus();
}

// Stores the unlock before refreshing, because SetBtnStatus reads it back to choose the card's
// look.
void UpgradeBtnsController::Unlock() {
  StaticVariables::SetPlayerUnlocked(Index, true);
  StaticVariables::_iSelectedPlayer = Index;
  if (UpgradeController* shop = UpgradeController::Instance.Get())
    shop->RecheckAllPlayerBtnStatus();
  else
    SetBtnStatus();
}

void UpgradeBtnsController::BuyBtnClick() {
  // A character already owned (a second tap before the card refreshed) is not paid for again.
  if (!IsCharacter(Index) || StaticVariables::IsPlayerUnlocked(Index)) return;
  // The check and the payment are one call, so it has to come after the ownership test above and
  // before Unlock.
  if (!StaticVariables::CHECK_AND_DEDUCTCOINS(StaticVariables::PlayerCost[size_t(Index)])) {
    if (AdManager* ads = AdManager::instance.Get())
      ads->ShowToast("NOT ENOUGH COINS");
    else
      WebViewActivity::CallStatic("ShowToastMessage", {"NOT ENOUGH COINS"});
    return;
  }
  PlayShopSound(20);
  Unlock();
  // Coins were spent on this path, so the shown balance is renewed; the video path costs none and
  // skips this.
  if (UpgradeController* shop = UpgradeController::Instance.Get()) shop->ShowBalance();
}

void UpgradeBtnsController::WatchToGetBtnClick() {
  if (!IsCharacter(Index)) return;
  AdManager* ads = AdManager::instance.Get();
  // Without an ad manager the tap ends here and the character stays locked.
  if (!ads) {
    Log::Info("UpgradeBtnsController: no ad manager, no video to watch");
    return;
  }
  // The ad manager outlives the scene; the card may be gone by the time the video ends.
  ads->ShowRewardVideoWithCallback([card = Ref<UpgradeBtnsController>(this)](bool) {
    UpgradeBtnsController* c = card.Get();
    if (!c) return;
    PlayShopSound(19);
    c->Unlock();
  });
}

}  // namespace fr
