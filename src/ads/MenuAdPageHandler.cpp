/*
 * Shows the menu ad page after the manager's delay and animates it in. A tap opens the link of the
 * ad that was current at Open and then closes the page; closing makes the manager set its current
 * index again.
 */
#include "ads/MenuAdPageHandler.h"

#include "ads/AdManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/services/Application.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

namespace fr {

void MenuAdPageHandler::Awake() {
  instance = this;
  gameObject().SetActive(false);
}

void MenuAdPageHandler::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void MenuAdPageHandler::SetPicture(std::shared_ptr<CanvasImage> picture) {
  menuAdPicture = picture;
  if (RawImage* target = MenuAdImgNew.Get()) target->texture = std::move(picture);
}

void MenuAdPageHandler::Open() {
  AdManager* m = AdManager::instance.Get();
  // Kept apart from the manager's index, which may move on while this page waits or shows.
  OpenedMenuAdIndex = m ? m->CurrentMenuAdIndex : -1;
  // The wait runs on the manager (this page is hidden until it shows).
  if (m) {
    Ref<MenuAdPageHandler> self(this);
    const float delay = m->menuAdDelay;
    // The page and delay go in as parameters, not captures: parameters are copied into the
    // coroutine, while the lambda object is gone after this statement. The Ref lets the wait end
    // quietly if the page was destroyed.
    m->StartCoroutine([](Ref<MenuAdPageHandler> page, float d) -> Routine {
      co_await Seconds(d);
      if (auto* p = page.Get()) p->showMenuAd();
    }(self, delay));
    m->IsMenuadloaded = true;
  } else {
    showMenuAd();
  }
}

void MenuAdPageHandler::showMenuAd() {
  gameObject().SetActive(true);
  if (RawImage* img = MenuAdImg.Get())
    Tween::FadeTo(img->gameObject(), 1, {.time = 1, .ease = Ease::linear, .ignoreTimeScale = true}, 0);
  if (GameObject* close = CloseBtn.Get()) {
    // ScaleFrom needs the full size as its end value, which an unfinished earlier run could have
    // changed.
    close->transform().localScale = Vec3(1, 1, 1);
    Tween::ScaleFrom(*close, Vec3(0, 0, 0), {.time = 0.4f, .delay = 2.5f, .ease = Ease::spring, .isLocal = true});
  }
}

void MenuAdPageHandler::Close() {
  if (AdManager* m = AdManager::instance.Get()) m->SetCurrentMenuAdIndex();
  gameObject().SetActive(false);
}

void MenuAdPageHandler::MenuAdClick() {
  AdManager* m = AdManager::instance.Get();
  if (m && OpenedMenuAdIndex >= 0 && OpenedMenuAdIndex < int(m->MenuAdLinkTo.size())) {
    const std::string& link = m->MenuAdLinkTo[size_t(OpenedMenuAdIndex)];
    Log::Info("MenuAdLink=" + link);
    Application::OpenURL(link);
  }
  Close();
}

}  // namespace fr
