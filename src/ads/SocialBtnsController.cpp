#include "ads/SocialBtnsController.h"

#include <filesystem>
#include <system_error>

#include "ads/AdManager.h"
#include "ads/AdPicture.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/DataFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Application.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"

namespace fr {

namespace {
const char* kUsedKeys[4] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};
bool Used(int i) { return PlayerPrefs::GetString(kUsedKeys[i], "false") != "false"; }
}  // namespace

void SocialBtnsController::Awake() { instance = this; }
void SocialBtnsController::OnEnable() { Open(); }
void SocialBtnsController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SocialBtnsController::Open() {
  if (!gameObject().activeSelf()) {
    gameObject().SetActive(true);  // OnEnable runs Open
    return;
  }
  const int coins[4] = {FBRewardCoins, YoutubeRewardCoins, TwitterRewardCoins, InstagramRewardCoins};
  Text* texts[4] = {FBCoinsTxt.Get(), YoutubeCoinsTxt.Get(), TwitterCoinsTxt.Get(), InstagramCoinsTxt.Get()};
  for (int i = 0; i < 4; ++i)
    if (texts[i]) texts[i]->text = std::to_string(coins[i]);
  BtnType = PlayerPrefs::GetInt("ScocialBtnType", 0);
  GetBtnDisplay();
}

void SocialBtnsController::GetBtnDisplay() {
  GameObject* btns[4] = {FacebookBtn.Get(), YoutubeBtn.Get(), TwitterBtn.Get(), InstagramBtn.Get()};
  for (auto* b : btns)
    if (b) b->SetActive(false);
  IsFoundPossibility = false;
  if (Used(0) && Used(1) && Used(2) && Used(3)) return;
  BtnType = PlayerPrefs::GetInt("ScocialBtnType", 0);
  for (int guard = 0; guard < 8; ++guard) {
    if (BtnType > 3) BtnType = 0;
    if (!Used(BtnType)) {
      if (btns[BtnType]) btns[BtnType]->SetActive(true);
      currentBtn = BtnType;
      IsFoundPossibility = true;
      PlayerPrefs::SetInt("ScocialBtnType", BtnType + 1);
      return;
    }
    BtnType = BtnType >= 3 ? 0 : BtnType + 1;
    PlayerPrefs::SetInt("ScocialBtnType", BtnType);
  }
}

void SocialBtnsController::FacebookBtnClick() {
  if (AdManager::instance) AdManager::instance->FBLike(FBRewardCoins);
  GetBtnDisplay();
}
void SocialBtnsController::YoutubeBtnClick() {
  if (AdManager::instance) AdManager::instance->YoutubeSubscribe(YoutubeRewardCoins);
  GetBtnDisplay();
}
void SocialBtnsController::TwitterBtnClick() {
  if (AdManager::instance) AdManager::instance->TwitterFollow(TwitterRewardCoins);
  GetBtnDisplay();
}
void SocialBtnsController::InstagramBtnClick() {
  if (AdManager::instance) AdManager::instance->InstagramFollow(InstagramRewardCoins);
  GetBtnDisplay();
}
void SocialBtnsController::Close() { gameObject().SetActive(false); }

// --- mini video tile --------------------------------------------------------------------------
void MiniVideoAdController::Awake() { _instance = this; }
void MiniVideoAdController::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void MiniVideoAdController::OnEnable() {
  AdManager* m = AdManager::instance;
  auto hide = [this] { gameObject().SetActive(false); };
  if (!m || m->MiniGameAdsDownloadedIndexList.empty()) return hide();
  const PageType page = PageType(currentPageType);
  if ((page == PageType::LF || page == PageType::LC) && Time::time < float(m->MiniAdStartFrmTime) && m->SessionCount <= 1)
    return hide();
  if (page == PageType::Menu && m->SessionCount < m->MiniAdStartFrmSession) return hide();
  int i = PlayerPrefs::GetInt("MiniGameAdIndex", 0);
  if (i >= int(m->MiniGameAdsDownloadedIndexList.size()) || i < 0) i = 0;
  const int slot = m->MiniGameAdsDownloadedIndexList[size_t(i)];
  const auto path = DataFolder::FileFor(PlayerPrefs::GetString("MiniGameVideoFileName_" + std::to_string(slot + 1), ""));
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return hide();
  MiniGameAdIndexToShow = slot;
  if (GameObject* o = m_videoPlayer.Get())
    if (auto* p = o->GetComponent<VideoPlayer>()) {
      p->url = path.string();
      p->isLooping = true;
      p->time = 0;
      p->Play();
      if (GameObject* img = m_rawImage.Get()) AdPicture::On(*img).picture = p->texture();
    }
  PlayerPrefs::SetInt("MiniGameAdIndex", i + 1);
}

void MiniVideoAdController::MiniAdClick() {
  AdManager* m = AdManager::instance;
  if (!m || MiniGameAdIndexToShow < 0 || MiniGameAdIndexToShow >= int(m->MiniGameAdsLinkToList.size())) return;
  const std::string& link = m->MiniGameAdsLinkToList[size_t(MiniGameAdIndexToShow)];
  Log::Info("MiniAd Open Url=" + link);
  Application::OpenURL(link);
}

// --- image tile -------------------------------------------------------------------------------
void Internaladvertisement::OnEnable() {
  AdManager* m = AdManager::instance;
  if (!m || m->IsMoreGamesOn == 0 || m->MgLinkToList.empty() || m->MgImgList.empty()) {
    gameObject().SetActive(false);
    return;
  }
  Gameindexvalue = Advertisementgames < int(m->MgLinkToList.size()) ? Advertisementgames : 0;
  Gamenavigationlinks.resize(5);
  for (size_t i = 0; i < 5 && i < m->MgLinkToList.size(); ++i) Gamenavigationlinks[i] = m->MgLinkToList[i];
  if (Gameindexvalue >= int(m->MgImgList.size()) || !m->MgImgList[size_t(Gameindexvalue)]) {
    Log::Info("------ MoreGame Image not loaded yet");
    gameObject().SetActive(false);
    return;
  }
  if (GameObject* img = Gameimage.Get()) AdPicture::On(*img).picture = m->MgImgList[size_t(Gameindexvalue)];
}

void Internaladvertisement::Advertisementgamesbuttonclicked() {
  if (Gameindexvalue >= 0 && Gameindexvalue < int(Gamenavigationlinks.size()))
    Application::OpenURL(Gamenavigationlinks[size_t(Gameindexvalue)]);
}

void PhpEventHandler::PassEvent(const std::string& Reference) { Application::OpenURL(EventURL + Reference); }

}  // namespace fr
