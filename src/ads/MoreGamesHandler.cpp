#include "ads/MoreGamesHandler.h"

#include "ads/AdManager.h"
#include "ads/XMLLoadHandler.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Application.h"
#include "platform/ui/RawImage.h"

namespace fr {

void MoreGamesHandler::Awake() {
  instance = this;
  IsCreatedMGList = false;
  gameObject().SetActive(false);
  // A strip made after the last more-games picture arrived (a page loaded later) takes the
  // pictures at once, as the loader would have given them.
  AdManager* m = AdManager::instance.Get();
  const XMLLoadHandler* loader = XMLLoadHandler::Instance.Get();
  if (m && loader && !m->MgImgList.empty() && loader->NextMGIndex >= int(m->MgImgList.size()))
    CreateMGList(int(m->MgImgList.size()));
}

void MoreGamesHandler::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void MoreGamesHandler::CreateMGList(int count) {
  MgListCount = count;
  IsCreatedMGList = true;
  AdManager* m = AdManager::instance.Get();
  if (!m) return;
  for (size_t i = 0; i < MGList.size() && i < m->MgImgList.size(); ++i)
    if (GameObject* tile = MGList[i].Get())
      if (RawImage* picture = tile->GetComponentInChildren<RawImage>(true)) picture->texture = m->MgImgList[i];
}

void MoreGamesHandler::Open() {
  AdManager* m = AdManager::instance.Get();
  if (!m || m->MgImgList.empty()) return;
  gameObject().SetActive(true);
  for (auto& t : MGList)
    if (GameObject* tile = t.Get()) tile->SetActive(false);
  // The stored index may be anything an older or damaged store holds: outside -1..count-2 the
  // turn starts again at the first game.
  const int last = PlayerPrefs::GetInt("LastShownMGIndex", -1);
  const int next = last >= -1 && last < MgListCount - 1 ? last + 1 : 0;
  if (next < int(MGList.size()))
    if (GameObject* tile = MGList[size_t(next)].Get()) tile->SetActive(true);
  PlayerPrefs::SetInt("LastShownMGIndex", next);
}

void MoreGamesHandler::Close() { gameObject().SetActive(false); }

void MoreGamesHandler::MGBtnClick(int index) {
  AdManager* m = AdManager::instance.Get();
  if (m && index >= 0 && index < int(m->MgLinkToList.size())) Application::OpenURL(m->MgLinkToList[size_t(index)]);
}

}  // namespace fr
