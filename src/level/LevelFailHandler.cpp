#include "level/LevelFailHandler.h"

#include "ads/AdManager.h"
#include "level/UIManager.h"
#include "platform/content/SceneManager.h"
#include "progress/SoundManager.h"
#include "progress/StaticVariables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace fr {

void LevelFailHandler::Awake() {
  if (!Instance) Instance = this;
  if (GameObject* page = LFObj.Get()) page->SetActive(false);
}

void LevelFailHandler::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void LevelFailHandler::Open() {
  IsOpen = true;
  ++OpenCount;
  OpenedAt = Time::time;
  Log::Info("level fail page: open");
  if (UIManager* ui = UIManager::Instance.Get()) ui->AdjustUIObjs_LC();
  if (GameObject* page = LFObj.Get()) page->SetActive(true);
}

void LevelFailHandler::RetryBtnClick() {
  // Retry: the same level again.
  if (SoundManager* s = SoundManager::Instance.Get()) s->PlayButtonPressedSound();
  if (AdManager* ads = AdManager::instance) ads->RunActions(PageType::LF, StaticVariables::_iSelectedLevel, 0);
  SceneManager::LoadScene("InGameFinal");
}

}  // namespace fr
