/*
 * Picks a downloaded mini video on each enable and loops it in the tile, hiding the tile when a
 * gate refuses or the file is missing. The turn is kept in PlayerPrefs as a position in the
 * manager's list of finished downloads; the chosen slot is remembered so that a tap opens the
 * matching link.
 */
#include "ads/MiniVideoAdController.h"

#include <filesystem>
#include <system_error>

#include "ads/AdManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/DataFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Application.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoPlayer.h"

namespace fr {

void MiniVideoAdController::Awake() { _instance = this; }
void MiniVideoAdController::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

void MiniVideoAdController::OnEnable() {
  AdManager* m = AdManager::instance.Get();
  auto hide = [this] { gameObject().SetActive(false); };
  if (!m || m->MiniGameAdsDownloadedIndexList.empty()) return hide();
  const PageType page = currentPageType;
  if ((page == PageType::LF || page == PageType::LC) && Time::time < float(m->MiniAdStartFrmTime) &&
      m->SessionCount <= 1)
    return hide();
  if (page == PageType::Menu && m->SessionCount < m->MiniAdStartFrmSession) return hide();
  int i = PlayerPrefs::GetInt("MiniGameAdIndex", 0);
  if (i >= int(m->MiniGameAdsDownloadedIndexList.size()) || i < 0) i = 0;
  // The list holds slot numbers in the order the downloads finished. With {2, 0} and i = 1 the
  // slot is 0, whose file name is stored under MiniGameVideoFileName_1.
  const int slot = m->MiniGameAdsDownloadedIndexList[size_t(i)];
  const auto path =
      DataFolder::FileFor(PlayerPrefs::GetString("MiniGameVideoFileName_" + std::to_string(slot + 1), ""));
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return hide();
  MiniGameAdIndexToShow = slot;
  if (VideoPlayer* p = m_videoPlayer.Get()) {
    p->url = path.string();
    p->isLooping = true;
    p->time = 0;
    p->Play();
    if (RawImage* img = m_rawImage.Get()) img->texture = p->texture();
  }
  // Reached only when the gates have passed, so a refused opening does not use up a turn. A value
  // past the end goes back to 0 at the next enable.
  PlayerPrefs::SetInt("MiniGameAdIndex", i + 1);
}

void MiniVideoAdController::Advertisementgamesbuttonclicked() {
  AdManager* m = AdManager::instance.Get();
  if (!m || MiniGameAdIndexToShow < 0 || MiniGameAdIndexToShow >= int(m->MiniGameAdsLinkToList.size())) return;
  const std::string& link = m->MiniGameAdsLinkToList[size_t(MiniGameAdIndexToShow)];
  Log::Info("MiniAd Open Url=" + link);
  Application::OpenURL(link);
}

}  // namespace fr
