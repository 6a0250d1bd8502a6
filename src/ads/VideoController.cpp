/*
 * Downloads the current full-screen video into the data folder and plays a clip given by path.
 * Playback prepares the player first and opens the ad page once the video is ready, so a failed
 * prepare shows no page. XMLLoadHandler stores each slot's file name in PlayerPrefs; the download
 * depends on that name being there and skips a file that exists.
 */
#include "ads/VideoController.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ads/AdManager.h"
#include "ads/GameAdController.h"
#include "platform/core/Log.h"
#include "platform/net/DataFolder.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UntilDone.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoPlayer.h"

namespace fr {

void VideoController::Awake() {
  // The first controller keeps the role; a later one does not replace it while it lives.
  if (!_instance) _instance = this;
}

void VideoController::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

void VideoController::LoadGameAd() {
  AdManager* m = AdManager::instance.Get();
  if (!m) return;
  if (GameAdController::Instance) GameAdController::Instance->CurrentGameAdIndex = m->GameAdIndex;
  DownloadGameAd(m->GameAdIndex);
}

void VideoController::DownloadGameAd(int index) { StartCoroutine(Download(index)); }

Routine VideoController::Download(int index) {
  // Slots count from 0 but the stored names from 1: index 0 reads GameVideoFileName_1.
  const std::string name = PlayerPrefs::GetString("GameVideoFileName_" + std::to_string(index + 1), "");
  const auto path = DataFolder::FileFor(name);
  if (path.empty()) co_return;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    Log::Info("---------------------------------- file already exist");
    co_return;
  }
  AdManager* m = AdManager::instance.Get();
  if (!m || index < 0 || index >= int(m->GameAdsVidoLinkList.size())) co_return;
  FetchLimits limits = HttpClient::DefaultLimits();
  // A negative limit would turn into a huge size_t, so it is raised to 0.
  limits.maxBytes = size_t(std::max(0, maxVideoBytes));
  limits.totalTimeout = kVideoFetchSeconds;
  auto req = HttpClient::Fetch(m->GameAdsVidoLinkList[size_t(index)], FetchKind::Bytes, limits);
  co_await UntilDone(*req);
  if (!req->ok() || !DataFolder::WriteFile(name, req->text()))
    Log::Info("****************** Video download error " + req->error());
}

void VideoController::Start_VideoClip(const std::string& clipPath) {
  VideoPlayer* p = m_videoPlayer.Get();
  if (!p) return;
  p->url = clipPath;
  p->Stop();
  StartCoroutine(Play_Video(0, 0, false));
}

Routine VideoController::Play_Video(float, float StartTime, bool IsLoop) {
  Log::Info("---- VideoController Play_Video");
  VideoPlayer* p = m_videoPlayer.Get();
  if (!p) co_return;
  p->Prepare();
  Ref<VideoPlayer> player(p);
  // The player can be destroyed during the wait, so it is held by Ref and fetched again
  // afterwards. A failed prepare also ends the wait, which would otherwise never finish.
  co_await Until([player] { return !player.Get() || player.Get()->isPrepared() || player.Get()->prepareFailed(); });
  p = player.Get();
  if (!p || !p->isPrepared()) co_return;
  if (GameAdController::Instance) GameAdController::Instance->Open();
  if (RawImage* img = m_rawImage.Get()) img->texture = p->texture();
  p->time = StartTime;
  p->isLooping = IsLoop;
  p->Play();
}

void VideoController::StopVideo() {
  if (VideoPlayer* p = m_videoPlayer.Get()) p->Stop();
}

}  // namespace fr
