#include "level/LevelCompleteHandler.h"

#include "level/UIManager.h"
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

}  // namespace fr
