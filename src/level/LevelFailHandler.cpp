#include "level/LevelFailHandler.h"

#include "level/UIManager.h"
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

}  // namespace fr
