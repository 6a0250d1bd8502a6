/*
 * Shows the coin reward popup and offers a further video for more coins. Awake keeps one instance
 * across scenes and hides it; AddCoins reaches it through `instance` and calls Open, and Close
 * hides it again. WatchVideoClick pays through AddCoins too, with a reward type that does not
 * reopen the popup.
 */
#include "menus/CoinsClaimPopHandler.h"

#include "ads/AdManager.h"
#include "menus/CoinReward.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace fr {

const char* CoinsClaimPopHandler::ThankYouLine(RewardDescType type) {
  switch (type) {
    case RewardDescType::WelcomeGift:
      // Null tells Open to leave the Desc text as it stands.
      return nullptr;
    case RewardDescType::WatchVideo:
      return "Thank you for Watching!";
    case RewardDescType::Sharing:
      return "Thank you for Sharing!";
    case RewardDescType::Rating:
      return "Thank you for Rating!";
    default:
      return "";
  }
}

void CoinsClaimPopHandler::Awake() {
  if (instance && instance.Get() != this) {
    // The popup kept from an earlier scene serves every page; a later scene's copy steps aside.
    gameObject().SetActive(false);
    return;
  }
  instance = this;
  // The popup sits on a root object of its own, which stays across scene loads.
  GameObject* root = &gameObject();
  while (root->parent()) root = root->parent();
  if (root->IsLive() && !root->persistent()) root->DontDestroyOnLoad();
  gameObject().SetActive(false);
}

void CoinsClaimPopHandler::OnDestroy() {
  // A later copy that stepped aside is not `instance`, so destroying it leaves the kept popup
  // reachable.
  if (instance.Get() == this) instance.Reset();
}

void CoinsClaimPopHandler::Open(int Coins, RewardDescType rewardType) {
  gameObject().SetActive(true);
  IsOpen = true;
  if (const char* line = ThankYouLine(rewardType))
    if (Text* d = Desc.Get()) d->text = line;
  if (Text* r = RewardDesc.Get()) r->text = "Your reward " + std::to_string(Coins) + " Coins";
  if (GameObject* panel = PopUp.Get()) {
    // The slide ends where the panel stands when it starts, so the rest position is set first: y
    // runs from 1000 to 0.
    panel->transform().localPosition = Vec3(0, 0, 0);
    Tween::MoveFrom(*panel, TweenAxes{.y = 1000}, {.time = 0.4f, .ease = Ease::spring, .isLocal = true});
  }
  if (GameObject* close = CloseBtn.Get()) {
    // Stopping an earlier tween and restoring full scale first keeps a reopened popup from taking
    // a half-grown size as its end size.
    Tween::Stop(*close);
    close->transform().localScale = Vec3(1, 1, 1);
    Tween::ScaleFrom(*close, TweenAxes{.x = 0, .y = 0}, {.time = 0.5f, .delay = 2.5f, .ease = Ease::spring});
  }
}

void CoinsClaimPopHandler::Close() {
  IsOpen = false;
  gameObject().SetActive(false);
}

void CoinsClaimPopHandler::WatchVideoClick() {
  AdManager* ads = AdManager::instance.Get();
  if (!ads) return;
  // The video may outlast the popup: a rewarded video still pays, and Close runs only if the popup
  // still exists.
  Ref<CoinsClaimPopHandler> self(this);
  ads->ShowRewardVideoWithCallback([self](bool rewarded) {
    if (!rewarded) return;
    AdManager* m = AdManager::instance.Get();
    // Without an ad manager the amount is 0, so AddCoins leaves the balance unchanged.
    const int coins = m ? m->RewardToWatchAnotherVideo : 0;
    AddCoins(coins, RewardDescType::WatchVideo, RewardType::WatchVideoAgain);
    if (m) m->ShowToast(std::to_string(coins) + " coins added successfully");
    if (CoinsClaimPopHandler* popup = self.Get()) popup->Close();
    if (m) m->ShowToast(std::to_string(coins) + " Coins added successfully");
  });
}

}  // namespace fr
