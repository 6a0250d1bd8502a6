#include "menus/ExitPopHandler.h"

#include "ads/AdManager.h"
#include "ads/WebViewController.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/net/Net.h"
#include "platform/services/Application.h"
#include "platform/tween/Tween.h"

namespace fr {

void ExitPopHandler::Awake() {
  instance = this;
  SetActive(ExitInNoNet, false);
}

void ExitPopHandler::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void ExitPopHandler::Update() {
  if (!Input::GetKeyDown(Key::Escape)) return;
  AdManager* ads = AdManager::instance.Get();
  WebViewController* web = WebViewController::instance.Get();
  const bool online = ads ? ads->isWifi_OR_Data_Availble() : Net::IsReachable();
  const bool pageShowing = web && (web->showWebView || web->showExitView);
  const bool haveExitPage = ads && !ads->ExitLink.empty();
  // Without the bridge there is no web exit page to hand over to: the native popup serves.
  if ((online || pageShowing) && !isNativeExtiOpened && haveExitPage && web) {
    web->BackPressedAction();
    return;
  }
  if (isNativeExtiOpened) {
    NoClick();
    return;
  }
  OpenPopup();
}

void ExitPopHandler::OpenPopup() {
  SetActive(ExitInNoNet, true);
  // The popup may open while the game is paused (time scale 0), so its entrance runs on the
  // unscaled clock; on the game clock it would hang off screen until play resumed.
  if (GameObject* panel = PopUp.Get()) {
    Tween::Stop(*panel);
    panel->transform().localPosition = Vec3(0);
    Tween::MoveFrom(*panel, TweenAxes{.y = 1000},
                    {.time = 0.4f, .ease = Ease::spring, .isLocal = true, .ignoreTimeScale = true});
  }
  const float delays[] = {0.4f, 0.5f};
  const Ref<GameObject>* buttons[] = {&YesBtn, &NoBtn};
  for (int i = 0; i < 2; ++i)
    if (GameObject* b = buttons[i]->Get()) {
      Tween::Stop(*b);
      b->transform().localScale = Vec3(1);
      Tween::ScaleFrom(
          *b, TweenAxes{.x = 0, .y = 0},
          {.time = 0.5f, .delay = delays[i], .ease = Ease::spring, .isLocal = true, .ignoreTimeScale = true});
    }
  isNativeExtiOpened = true;
}

void ExitPopHandler::NoClick() {
  SetActive(ExitInNoNet, false);
  isNativeExtiOpened = false;
}

void ExitPopHandler::YesClick() { Application::Quit(); }

}  // namespace fr
