/*
 * Runs the video ad page. VideoController calls Open once its video is prepared; a tween then
 * feeds the close button's fill, and Close stops the video, hides the page and opens the link
 * unless a tap already did.
 */
#include "ads/GameAdController.h"

#include "ads/AdManager.h"
#include "ads/VideoController.h"
#include "platform/services/Application.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace fr {

void GameAdController::Awake() {
  Instance = this;
  gameObject().SetActive(false);
}

void GameAdController::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void GameAdController::Open() {
  IsGameAdClicked = false;
  gameObject().SetActive(true);
  if (Button* b = CloseBtn.Get()) b->interactable = false;
  // An earlier fill still running would reach 1 first and unlock the new page's close button too
  // soon.
  Tween::Stop(gameObject());
  Ref<GameAdController> self(this);
  Tween::ValueTo(gameObject(), 0, 1,
                 [self](float v) {
                   if (auto* c = self.Get()) c->FillCloseButton(v);
                 },
                 {.time = 5, .ease = Ease::linear});
}

void GameAdController::FillCloseButton(float value) {
  if (Image* img = CloseFillImg.Get()) img->fillAmount = value;
  if (value >= 1)
    if (Button* b = CloseBtn.Get()) b->interactable = true;
}

void GameAdController::Close() {
  if (VideoController::_instance) VideoController::_instance->StopVideo();
  gameObject().SetActive(false);
  if (!IsGameAdClicked) GameAdClick();
}

void GameAdController::GameAdClick() {
  // Set before the link opens, so a later Close does not open it again.
  IsGameAdClicked = true;
  AdManager* m = AdManager::instance.Get();
  if (m && CurrentGameAdIndex >= 0 && CurrentGameAdIndex < int(m->GameAdsLinkToList.size()))
    Application::OpenURL(m->GameAdsLinkToList[size_t(CurrentGameAdIndex)]);
}

}  // namespace fr
