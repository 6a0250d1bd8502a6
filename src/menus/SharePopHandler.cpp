#include "menus/SharePopHandler.h"

#include "ads/AdManager.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "progress/GameHooks.h"

namespace fr {

void SharePopHandler::Awake() {
  instance = this;
  GameHooks::OpenSharePrompt.Bind(this, [this] { Open(); });
  GameHooks::OpenSharePromptAfter.Bind(this, [this](float delay) { Invoke("Open", delay); });
  gameObject().SetActive(false);
}

void SharePopHandler::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
  GameHooks::OpenSharePrompt.Unbind(this);
  GameHooks::OpenSharePromptAfter.Unbind(this);
}

void SharePopHandler::Open() {
  gameObject().SetActive(true);
  AdManager* ads = AdManager::instance.Get();
  if (ads && !ads->ShareDesc.empty())
    if (Text* desc = Desc.Get()) desc->text = ads->ShareDesc;
  if (GameObject* panel = PopUp.Get()) {
    panel->transform().localPosition = Vec3(0);
    Tween::MoveFrom(*panel, TweenAxes{.y = 1000}, {.time = 0.4f, .ease = Ease::spring, .isLocal = true});
  }
  if (GameObject* close = CloseBtn.Get()) {
    // A prompt closed before its close button had grown back left that growth frozen at a
    // small scale; start from the full size again, or the button would grow back to that.
    Tween::Stop(*close);
    close->transform().localScale = Vec3(1);
    Tween::ScaleFrom(*close, TweenAxes{.x = 0, .y = 0},
                     {.time = 0.5f, .delay = 2.5f, .ease = Ease::spring, .isLocal = true});
  }
}

void SharePopHandler::ShareClick() {
  PlayerPrefs::SetString("IsFBShared", "true");
  if (AdManager* ads = AdManager::instance.Get()) {
    ads->FacebookShare(0);
    if (ads->ShareCoins > 0) ads->StartCoroutine(ads->AddCoinsWithDelay(2, ads->ShareCoins, RewardDescType::Sharing));
  }
  Close();
}

void SharePopHandler::Close() { gameObject().SetActive(false); }

}  // namespace fr
