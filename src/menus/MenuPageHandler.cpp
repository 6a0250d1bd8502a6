/*
 * Plays the entrance of the menu's start page and loads the game scene from its play button. Start
 * resets and animates both objects, then schedules LoopScale by name, so that the throb takes over
 * the button's scale once the entrance is done. A null object is skipped and the rest still runs.
 */
#include "menus/MenuPageHandler.h"

#include "ads/AdManager.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

namespace fr {

void MenuPageHandler::Start() {
  if (GameObject* title = Title.Get()) {
    Tween::Stop(*title);
    title->transform().localScale = Vec3(1, 1, 1);
    Tween::ScaleFrom(*title, TweenAxes{.x = 0, .y = 0},
                     {.time = 0.5f, .delay = 0, .ease = Ease::spring, .isLocal = true});
    Tween::MoveFrom(*title, TweenAxes{.y = 1000}, {.time = 0.5f, .delay = 0, .ease = Ease::spring, .isLocal = true});
  }
  if (GameObject* play = PlayBtn.Get()) {
    Tween::Stop(*play);
    play->transform().localScale = Vec3(1, 1, 1);
    Tween::ScaleFrom(*play, TweenAxes{.x = 0, .y = 0},
                     {.time = 0.5f, .delay = 0.7f, .ease = Ease::spring, .isLocal = true});
  }
  // The button's entrance ends at 0.7 + 0.5 = 1.2 s, so the throb begins 0.05 s later; started
  // earlier, two tweens would drive the same scale.
  Invoke("LoopScale", 1.25f);
  if (AdManager::instance) AdManager::instance->RunActions(PageType::Menu, 1, 0);
}

void MenuPageHandler::LoopScale() {
  if (GameObject* play = PlayBtn.Get())
    Tween::ScaleTo(*play, TweenAxes{.x = 1.1f, .y = 1.1f},
                   {.time = 0.5f, .ease = Ease::linear, .isLocal = true, .loop = LoopType::pingPong});
}

void MenuPageHandler::PlayBtnClick() {
  GameObject* play = PlayBtn.Get();
  Button* button = play ? play->GetComponent<Button>() : nullptr;
  if (button) {
    if (!button->interactable) return;  // the game scene is on its way already
    button->interactable = false;
  }
  SceneManager::LoadScene("InGameFinal");
}

}  // namespace fr
