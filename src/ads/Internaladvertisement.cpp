/*
 * Fills one more-games tile from the ad manager's lists each time it is enabled, or hides it when
 * there is nothing to show. The links are copied here, so a later tap uses those read at enable
 * time.
 */
#include "ads/Internaladvertisement.h"

#include "ads/AdManager.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include "platform/ui/RawImage.h"

namespace fr {

void Internaladvertisement::OnEnable() {
  AdManager* m = AdManager::instance.Get();
  if (!m || m->IsMoreGamesOn == 0 || m->MgLinkToList.empty() || m->MgImgList.empty()) {
    gameObject().SetActive(false);
    return;
  }
  const int wanted = int(Advertisementgames);
  // A tile number past the end falls back to entry 0: with 3 links, 4 becomes 0 and 2 stays 2.
  Gameindexvalue = wanted < int(m->MgLinkToList.size()) ? wanted : 0;
  Gamenavigationlinks.resize(5);
  for (size_t i = 0; i < 5 && i < m->MgLinkToList.size(); ++i) Gamenavigationlinks[i] = m->MgLinkToList[i];
  if (Gameindexvalue >= int(m->MgImgList.size()) || !m->MgImgList[size_t(Gameindexvalue)]) {
    Log::Info("------ MoreGame Image not loaded yet");
    gameObject().SetActive(false);
    return;
  }
  if (RawImage* img = Gameimage.Get()) img->texture = m->MgImgList[size_t(Gameindexvalue)];
}

void Internaladvertisement::Advertisementgamesbuttonclicked() {
  if (Gameindexvalue >= 0 && Gameindexvalue < int(Gamenavigationlinks.size()))
    Application::OpenURL(Gamenavigationlinks[size_t(Gameindexvalue)]);
}

}  // namespace fr
