#include "level/LevelCompleteHandler.h"

#include "ads/AdManager.h"
#include "level/UIManager.h"
#include "platform/content/SceneManager.h"
#include "progress/SoundManager.h"
#include "progress/StaticVariables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace fr {

void LevelCompleteHandler::Awake() {
  if (!Instance) Instance = this;
  if (GameObject* page = LCObj.Get()) page->SetActive(false);
}

void LevelCompleteHandler::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void LevelCompleteHandler::Open() {
  IsOpen = true;
  ++OpenCount;
  OpenedAt = Time::time;
  Log::Info("level complete page: open");
  if (UIManager* ui = UIManager::Instance.Get()) ui->AdjustUIObjs_LC();
  if (GameObject* page = LCObj.Get()) page->SetActive(true);
}

void LevelCompleteHandler::NextBtnClick() {
  // Next: the level advance, then the game scene again for the new level.
  if (SoundManager* s = SoundManager::Instance.Get()) s->PlayButtonPressedSound();
  StaticVariables::AdvanceLevel();
  if (AdManager* ads = AdManager::instance) ads->RunActions(PageType::LC, StaticVariables::_iSelectedLevel, 0);
  SceneManager::LoadScene("InGameFinal");
}

}  // namespace fr
