/*
 * Opens and closes the welcome page and handles its buttons. Awake binds the page to two game
 * hooks, so other code can open it or ask whether it shows, and then hides it. Claiming and
 * accepting both end in Close, which hands control back to the ad manager. Only accepting stores
 * the key that marks the page as done.
 */
#include "menus/WelcomePageHandler.h"

#include "ads/AdManager.h"
#include "menus/CoinReward.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Application.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "progress/GameHooks.h"

namespace fr {

void WelcomePageHandler::Awake() {
  instance = this;
  GameHooks::OpenWelcomePage.Bind(this, [this] { Open(); });
  GameHooks::WelcomePageShowing.Bind(this, [this] { return IsShowing(); });
  gameObject().SetActive(false);
}

void WelcomePageHandler::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
  // Both hooks hold lambdas that capture this, so they must be unbound before the object goes
  // away.
  GameHooks::OpenWelcomePage.Unbind(this);
  GameHooks::WelcomePageShowing.Unbind(this);
}

bool WelcomePageHandler::IsShowing() const { return gameObject().activeInHierarchy(); }

void WelcomePageHandler::Open() {
  gameObject().SetActive(true);
  if (GameObject* panel = PopUp.Get()) {
    // Centres the panel first, so that a move cut short by an earlier close cannot shift where
    // this one ends.
    panel->transform().localPosition = Vec3(0, 0, 0);
    Tween::MoveFrom(*panel, TweenAxes{.y = 1000}, {.time = 0.4f, .ease = Ease::spring, .isLocal = true});
  }
}

void WelcomePageHandler::Close() {
  gameObject().SetActive(false);
  if (AdManager* m = AdManager::instance.Get()) m->LoadFirstScene();
}

void WelcomePageHandler::claimBtnClick() {
  GameObject* claim = ClaimBtn.Get();
  Button* button = claim ? claim->GetComponent<Button>() : nullptr;
  // The gift is paid once: a disabled button (the page came back after the claim) pays nothing.
  if (button && !button->interactable) return;
  // Without an ad manager the gift is 0 coins, yet the claim still disables the button and closes
  // the page.
  const int gift = AdManager::instance ? AdManager::instance->WelcomeGiftReward : 0;
  AddCoins(gift, RewardDescType::WelcomeGift, RewardType::WelcomeGift);
  if (button) button->interactable = false;
  Close();
}

void WelcomePageHandler::Acceptbuttonclicked() {
  // Must be stored before Close, whose call to LoadFirstScene may otherwise open the page again.
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  Close();
}

void WelcomePageHandler::Closeappclicked() { Application::Quit(); }

void WelcomePageHandler::Termsbuttonclicked() {
  if (AdManager* m = AdManager::instance.Get()) m->Termsofserviceuttonfunction();
}

void WelcomePageHandler::Privacypolicyclicked() {
  if (AdManager* m = AdManager::instance.Get()) m->Privacypolicybuttonfunction();
}

}  // namespace fr
