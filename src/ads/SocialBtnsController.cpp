/*
 * Chooses which of four follow buttons to show, from a turn and four used flags kept in
 * PlayerPrefs. Enabling the object fills the coin texts and picks a button; a click asks the ad
 * manager for that service's action and picks again. The parallel arrays share one order, so an
 * index 0..3 means the same service in all of them.
 */
#include "ads/SocialBtnsController.h"

#include "ads/AdManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace fr {

namespace {
const char* kUsedKeys[4] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};
// A missing key counts as not used; any stored text other than "false" counts as used.
bool Used(int i) { return PlayerPrefs::GetString(kUsedKeys[i], "false") != "false"; }
/// The stored turn, 0..3; anything else in the store (an edited or damaged value) starts the
/// turn again at 0.
int StoredTurn() {
  const int turn = PlayerPrefs::GetInt("ScocialBtnType", 0);
  return turn >= 0 && turn <= 3 ? turn : 0;
}
}  // namespace

void SocialBtnsController::Awake() { instance = this; }
void SocialBtnsController::OnEnable() { Open(); }
void SocialBtnsController::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void SocialBtnsController::Open() {
  if (!gameObject().activeSelf()) {
    gameObject().SetActive(true);  // OnEnable runs Open
    return;
  }
  const int coins[4] = {FBRewardCoins, YoutubeRewardCoins, TwitterRewardCoins, InstagramRewardCoins};
  Text* texts[4] = {FBCoinsTxt.Get(), YoutubeCoinsTxt.Get(), TwitterCoinsTxt.Get(), InstagramCoinsTxt.Get()};
  for (int i = 0; i < 4; ++i)
    if (texts[i]) texts[i]->text = std::to_string(coins[i]);
  BtnType = StoredTurn();
  GetBtnDisplay();
}

void SocialBtnsController::GetBtnDisplay() {
  GameObject* btns[4] = {FacebookBtn.Get(), YoutubeBtn.Get(), TwitterBtn.Get(), InstagramBtn.Get()};
  for (auto* b : btns)
    if (b) b->SetActive(false);
  IsFoundPossibility = false;
  if (Used(0) && Used(1) && Used(2) && Used(3)) return;
  BtnType = StoredTurn();
  // Starts at the stored turn and skips used services. With turn 1 and YouTube used it goes to 2,
  // shows Twitter and stores 3. At least one service is free here, so four steps are enough to
  // find it; the bound just rules out an endless loop.
  for (int guard = 0; guard < 8; ++guard) {
    if (BtnType < 0 || BtnType > 3) BtnType = 0;
    if (!Used(BtnType)) {
      if (btns[BtnType]) btns[BtnType]->SetActive(true);
      currentBtn = BtnType;
      IsFoundPossibility = true;
      // The turn moves on when a button is shown, clicked or not. After 3 this stores 4, which
      // StoredTurn reads as 0.
      PlayerPrefs::SetInt("ScocialBtnType", BtnType + 1);
      return;
    }
    BtnType = BtnType >= 3 ? 0 : BtnType + 1;
    PlayerPrefs::SetInt("ScocialBtnType", BtnType);
  }
}

void SocialBtnsController::FacebookBtnClick() {
  if (AdManager::instance) AdManager::instance->FBLike(FBRewardCoins);
  GetBtnDisplay();
}
void SocialBtnsController::YoutubeBtnClick() {
  if (AdManager::instance) AdManager::instance->YoutubeSubscribe(YoutubeRewardCoins);
  GetBtnDisplay();
}
void SocialBtnsController::TwitterBtnClick() {
  if (AdManager::instance) AdManager::instance->TwitterFollow(TwitterRewardCoins);
  GetBtnDisplay();
}
void SocialBtnsController::InstagramBtnClick() {
  if (AdManager::instance) AdManager::instance->InstagramFollow(InstagramRewardCoins);
  GetBtnDisplay();
}
void SocialBtnsController::Close() { gameObject().SetActive(false); }

}  // namespace fr
