/*
 * Keeps a rate button in step with the stored rating: Start reads the saved state once, and a
 * subscription held while the button is enabled catches a rating made later.
 */
#include "menus/RateBtnHandler.h"

#include "ads/AdManager.h"
#include "menus/RatePopHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"

namespace fr {

void RateBtnHandler::OnEnable() {
  // Token 0 means not subscribed, since the event hands out tokens from 1; a second enable
  // therefore adds no second callback.
  if (subscription_) return;
  subscription_ = RatePopHandler::RateSuccessCallBack.Subscribe([self = Ref<RateBtnHandler>(this)] {
    if (RateBtnHandler* b = self.Get()) b->SuccessCallBack();
  });
}

void RateBtnHandler::OnDisable() {
  // Unsubscribing token 0 does nothing, so OnDestroy may run this again after a normal disable.
  RatePopHandler::RateSuccessCallBack.Unsubscribe(subscription_);
  subscription_ = 0;
}

// A button torn down with its scene (or engine) without being switched off first leaves too.
void RateBtnHandler::OnDestroy() { OnDisable(); }

void RateBtnHandler::Start() {
  if (PlayerPrefs::GetString("IsRated", "false") == "true") {
    SetInteractable(false);
    return;
  }
  SetInteractable(true);
  // The tap is wired only for an unrated player; RateClicked takes no argument, so argKind is
  // emptied.
  if (Button* b = GetComponent<Button>()) {
    b->target = &gameObject();
    b->onClick = "RateClicked";
    b->argKind.clear();
  }
}

void RateBtnHandler::RateClicked() {
  if (AdManager* ads = AdManager::instance.Get()) ads->ShowRatePopUp();
}

void RateBtnHandler::SuccessCallBack() { SetInteractable(false); }
void RateBtnHandler::FailCallBack() { SetInteractable(true); }

void RateBtnHandler::SetInteractable(bool on) {
  if (Button* b = GetComponent<Button>())
    b->interactable = on;
  else
    Log::Error("RateBtnHandler on '" + gameObject().Path() + "': no Button on its object");
}

}  // namespace fr
