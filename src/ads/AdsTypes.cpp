/*
 * Registers the ads components, and the video player they refer to, with the type registry, so
 * that their settings and methods can be reached by name. Each chain pairs a string with a member
 * pointer: Field exposes data, Op exposes a method. The strings are separate from the C++
 * identifiers, so renaming a member does not rename its key, and changing a key breaks whatever
 * looks it up. The many includes are needed because a member pointer requires the complete class.
 */
#include "ads/AdsTypes.h"

#include "ads/AdManager.h"
#include "ads/AllAdsHandler.h"
#include "ads/FacebookAdHandler.h"
#include "ads/GameAdController.h"
#include "ads/Internaladvertisement.h"
#include "ads/MenuAdPageHandler.h"
#include "ads/MiniVideoAdController.h"
#include "ads/MoreGamesHandler.h"
#include "ads/PhpEventHandler.h"
#include "ads/SocialBtnsController.h"
#include "ads/VideoController.h"
#include "ads/WebViewController.h"
#include "ads/XMLLoadHandler.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"

namespace fr {

// Needs to run before the names below are looked up. It creates no component and calls none of the
// bound methods; it only records them.
void RegisterAdsTypes() {
  // The flag lives across calls, so several start-up paths may call this and the types are still
  // registered once. It is set before the work starts, so a nested call returns at once too.
  static bool done = false;
  if (done) return;
  done = true;
  // A platform type rather than an ads one, registered here alongside its users:
  // AdManager::SplashVideo refers to it. Play and Stop are bound as plain calls, while url and
  // isLooping are data to be set beforehand.
  Reflect<VideoPlayer>("VideoPlayer")
      .Field("url", &VideoPlayer::url)
      .Field("isLooping", &VideoPlayer::isLooping)
      .Op("Play", &VideoPlayer::Play)
      .Op("Stop", &VideoPlayer::Stop);

  // Settings are bound here, run-time state is not: SessionCount, LastAdShownTime, the two
  // rotation positions, Allpopups and the stored callbacks have no key. Methods taking a callback
  // are left out too, and so is RunActions, so pages reach those from C++. The enum fields rely on
  // the EnumNames tables in AdsEnums.h, where position must equal value: "Casual" stands at index
  // 4 because GameCategory::Casual is 4. A new enumerator needs its name at the matching place.
  Reflect<AdManager>("AdManager")
      .Field("Loading", &AdManager::Loading)
      .Field("SplashVideo", &AdManager::SplashVideo)
      .Field("Game_Category", &AdManager::Game_Category)
      .Field("Game_Resolution", &AdManager::Game_Resolution)
      .Field("menuAdDelay", &AdManager::menuAdDelay)
      .Field("AllCommonUrl", &AdManager::AllCommonUrl)
      .Field("RatingPopInLevels", &AdManager::RatingPopInLevels)
      .Field("SharingPopInLevels", &AdManager::SharingPopInLevels)
      .Field("Watchvideoupgradelevelcomplete", &AdManager::Watchvideoupgradelevelcomplete)
      .Field("ShareUrl", &AdManager::ShareUrl)
      .Field("Privacypolicyurl", &AdManager::Privacypolicyurl)
      .Field("Termofserviceurl", &AdManager::Termofserviceurl)
      .Field("FacebookPageUrl", &AdManager::FacebookPageUrl)
      .Field("YoutubePageUrl", &AdManager::YoutubePageUrl)
      .Field("TwitterPageUrl", &AdManager::TwitterPageUrl)
      .Field("InstagramPageUrl", &AdManager::InstagramPageUrl)
      .Field("DeveloperPageUrl", &AdManager::DeveloperPageUrl)
      .Field("PopUpDelayTime", &AdManager::PopUpDelayTime)
      .Field("WelcomeGiftReward", &AdManager::WelcomeGiftReward)
      .Field("RewardToWatchAnotherVideo", &AdManager::RewardToWatchAnotherVideo)
      .Field("RateDesc", &AdManager::RateDesc)
      .Field("ShareDesc", &AdManager::ShareDesc)
      .Field("AdInPages", &AdManager::AdInPages)
      .Field("MenuAdInPages", &AdManager::MenuAdInPages)
      .Field("AdsStartFromSession", &AdManager::AdsStartFromSession)
      .Field("RotationAdsList", &AdManager::RotationAdsList)
      .Field("RotationVideoAdsList", &AdManager::RotationVideoAdsList)
      .Field("AdDelay", &AdManager::AdDelay)
      .Field("AdStartdelay", &AdManager::AdStartdelay)
      .Field("LcAdDelay", &AdManager::LcAdDelay)
      .Field("LfAdDelay", &AdManager::LfAdDelay)
      .Field("PreLfAdDelay", &AdManager::PreLfAdDelay)
      .Field("LsAdDelay", &AdManager::LsAdDelay)
      .Field("UpgradeAdDelay", &AdManager::UpgradeAdDelay)
      .Field("AdCallDelay", &AdManager::AdCallDelay)
      .Field("RateCoins", &AdManager::RateCoins)
      .Field("ShareCoins", &AdManager::ShareCoins)
      .Field("IsMenuAdOnlyOnce", &AdManager::IsMenuAdOnlyOnce)
      .Field("IsAppReviewOn", &AdManager::IsAppReviewOn)
      .Field("MiniAdStartFrmSession", &AdManager::MiniAdStartFrmSession)
      .Field("MiniAdStartFrmTime", &AdManager::MiniAdStartFrmTime)
      .Field("Canvasobj", &AdManager::Canvasobj)
      .Op("RequestAd", &AdManager::RequestAd)
      .Op("RequestAdWithDelay", &AdManager::RequestAdWithDelay)
      .Op("RequestRewardVideo", &AdManager::RequestRewardVideo)
      .Op("ShowAd", &AdManager::ShowAd)
      .Op("LoadFirstScene", &AdManager::LoadFirstScene)
      .Op("SetCurrentMenuAdIndex", &AdManager::SetCurrentMenuAdIndex)
      .Op("RatePopupCheckDone", &AdManager::RatePopupCheckDone)
      .Op("UpgradeUnlockPopupCheckDone", &AdManager::UpgradeUnlockPopupCheckDone)
      .Op("ShowRatePopUp", &AdManager::ShowRatePopUp)
      .Op("ShowSharePopUp", &AdManager::ShowSharePopUp)
      .Op("FacebookShare", &AdManager::FacebookShare)
      .Op("ShareIT", &AdManager::ShareIT)
      .Op("FBLike", &AdManager::FBLike)
      .Op("YoutubeSubscribe", &AdManager::YoutubeSubscribe)
      .Op("TwitterFollow", &AdManager::TwitterFollow)
      .Op("InstagramFollow", &AdManager::InstagramFollow)
      .Op("ShowMoreGames", &AdManager::ShowMoreGames)
      .Op("ShowSocialBtns", &AdManager::ShowSocialBtns)
      .Op("HideSocialBtns", &AdManager::HideSocialBtns)
      .Op("ShowLCMoreGames", &AdManager::ShowLCMoreGames)
      .Op("HideLCMoreGames", &AdManager::HideLCMoreGames)
      .Op("Privacypolicybuttonfunction", &AdManager::Privacypolicybuttonfunction)
      .Op("Termsofserviceuttonfunction", &AdManager::Termsofserviceuttonfunction)
      .Op("CloseAllactivepopups", &AdManager::CloseAllactivepopups)
      .Op("GoToPush", &AdManager::GoToPush);

  // LoadGameAd and maxVideoBytes are also keys of VideoController. Each type binds its own, so the
  // type name is part of the address and setting the limit on one does not set it through the
  // other.
  Reflect<XMLLoadHandler>("XMLLoadHandler")
      .Field("perAppXmlUrl", &XMLLoadHandler::perAppXmlUrl)
      .Field("maxVideoBytes", &XMLLoadHandler::maxVideoBytes)
      .Op("LoadGameAd", &XMLLoadHandler::LoadGameAd);

  // The Show methods bound here are those AdManager calls after its own checks. Invoked by name
  // they bypass ShowAd, so the session and spacing tests are skipped, LastAdShownTime is not
  // updated and the rotation does not move. The two FB ids are fields of this type, not of
  // FacebookAdHandler.
  Reflect<AllAdsHandler>("AllAdsHandler")
      .Field("AdmobAdUnitID", &AllAdsHandler::AdmobAdUnitID)
      .Field("AdmobRewardID", &AllAdsHandler::AdmobRewardID)
      .Field("VantelGameID", &AllAdsHandler::VantelGameID)
      .Field("VantelPlacementId", &AllAdsHandler::VantelPlacementId)
      .Field("FBInterstitialID", &AllAdsHandler::FBInterstitialID)
      .Field("FBRewardedID", &AllAdsHandler::FBRewardedID)
      .Op("InitAdTypes", &AllAdsHandler::InitAdTypes)
      .Op("RequestAdmobInterstitial", &AllAdsHandler::RequestAdmobInterstitial)
      .Op("RequestAdmobRewardBasedVideo", &AllAdsHandler::RequestAdmobRewardBasedVideo)
      .Op("ShowAdmobInterstitial", &AllAdsHandler::ShowAdmobInterstitial)
      .Op("ShowAdmobRewardBasedVideo", &AllAdsHandler::ShowAdmobRewardBasedVideo)
      .Op("ShowVantelAd", &AllAdsHandler::ShowVantelAd)
      .Op("ShowVantelRewardedVideoAd", &AllAdsHandler::ShowVantelRewardedVideoAd)
      .Op("ShowGameAd", &AllAdsHandler::ShowGameAd);

  // Methods only. AdManager reaches these four for rotation code 4: the Load pair when requesting,
  // the Show pair when showing. As with the loader above, a call by name goes around the manager's
  // session and spacing tests.
  Reflect<FacebookAdHandler>("FacebookAdHandler")
      .Op("LoadFBInterstitial", &FacebookAdHandler::LoadFBInterstitial)
      .Op("ShowFBInterstitial", &FacebookAdHandler::ShowFBInterstitial)
      .Op("LoadFBRewardedVideo", &FacebookAdHandler::LoadFBRewardedVideo)
      .Op("ShowFBRewardBasedVideo", &FacebookAdHandler::ShowFBRewardBasedVideo);

  // MenuAdImg and MenuAdImgNew are separate keys, as are Open and showMenuAd; a scene that uses
  // one of a pair has not thereby set or called the other.
  Reflect<MenuAdPageHandler>("MenuAdPageHandler")
      .Field("MenuAdImg", &MenuAdPageHandler::MenuAdImg)
      .Field("MenuAdImgNew", &MenuAdPageHandler::MenuAdImgNew)
      .Field("CloseBtn", &MenuAdPageHandler::CloseBtn)
      .Op("Open", &MenuAdPageHandler::Open)
      .Op("Close", &MenuAdPageHandler::Close)
      .Op("MenuAdClick", &MenuAdPageHandler::MenuAdClick)
      .Op("showMenuAd", &MenuAdPageHandler::showMenuAd);

  // Open and Close are what AdManager's ShowLCMoreGames and HideLCMoreGames forward to, so a
  // button may be wired to either type. The manager's versions do nothing when no handler exists.
  Reflect<MoreGamesHandler>("MoreGamesHandler")
      .Field("MGList", &MoreGamesHandler::MGList)
      .Op("CreateMGList", &MoreGamesHandler::CreateMGList)
      .Op("Open", &MoreGamesHandler::Open)
      .Op("Close", &MoreGamesHandler::Close)
      .Op("MGBtnClick", &MoreGamesHandler::MGBtnClick);

  // The entries come in parallel sets, one per social network: a button, a coin text, a reward
  // amount and a click method. Adding a network means extending each of the four groups. Open and
  // Close are also reached through AdManager's ShowSocialBtns and HideSocialBtns.
  Reflect<SocialBtnsController>("SocialBtnsController")
      .Field("FacebookBtn", &SocialBtnsController::FacebookBtn)
      .Field("YoutubeBtn", &SocialBtnsController::YoutubeBtn)
      .Field("TwitterBtn", &SocialBtnsController::TwitterBtn)
      .Field("InstagramBtn", &SocialBtnsController::InstagramBtn)
      .Field("FBCoinsTxt", &SocialBtnsController::FBCoinsTxt)
      .Field("YoutubeCoinsTxt", &SocialBtnsController::YoutubeCoinsTxt)
      .Field("TwitterCoinsTxt", &SocialBtnsController::TwitterCoinsTxt)
      .Field("InstagramCoinsTxt", &SocialBtnsController::InstagramCoinsTxt)
      .Field("FBRewardCoins", &SocialBtnsController::FBRewardCoins)
      .Field("YoutubeRewardCoins", &SocialBtnsController::YoutubeRewardCoins)
      .Field("TwitterRewardCoins", &SocialBtnsController::TwitterRewardCoins)
      .Field("InstagramRewardCoins", &SocialBtnsController::InstagramRewardCoins)
      .Op("Open", &SocialBtnsController::Open)
      .Op("Close", &SocialBtnsController::Close)
      .Op("FacebookBtnClick", &SocialBtnsController::FacebookBtnClick)
      .Op("YoutubeBtnClick", &SocialBtnsController::YoutubeBtnClick)
      .Op("TwitterBtnClick", &SocialBtnsController::TwitterBtnClick)
      .Op("InstagramBtnClick", &SocialBtnsController::InstagramBtnClick);

  // ShowMoreGames here is a different method from AdManager's key of the same name, which opens
  // DeveloperPageUrl. AdManager::ShowToast has no key of its own, so a toast by name goes through
  // ShowToastMsg, without the manager's fallback for a missing controller.
  Reflect<WebViewController>("WebViewController")
      .Op("LoadDummyUrls", &WebViewController::LoadDummyUrls)
      .Op("ShowMoreGames", &WebViewController::ShowMoreGames)
      .Op("BackPressedAction", &WebViewController::BackPressedAction)
      .Op("ShowToastMsg", &WebViewController::ShowToastMsg)
      .Op("OpenLink", &WebViewController::OpenLink)
      .Op("ExitApp", &WebViewController::ExitApp)
      .Op("vantelhideWebView", &WebViewController::vantelhideWebView);

  // CloseBtn and CloseFillImg are data, while Close and FillCloseButton are calls; the names are
  // close enough to mix up when wiring a scene.
  Reflect<GameAdController>("GameAdController")
      .Field("CloseFillImg", &GameAdController::CloseFillImg)
      .Field("CloseBtn", &GameAdController::CloseBtn)
      .Op("Open", &GameAdController::Open)
      .Op("Close", &GameAdController::Close)
      .Op("GameAdClick", &GameAdController::GameAdClick)
      .Op("FillCloseButton", &GameAdController::FillCloseButton);

  // RequestAdWithDelay calls LoadGameAd for a GameVideo entry, after making sure that
  // GameAdsVidoLinkList is not empty. A call by name does not pass through that check.
  Reflect<VideoController>("VideoController")
      .Field("m_rawImage", &VideoController::m_rawImage)
      .Field("m_videoPlayer", &VideoController::m_videoPlayer)
      .Field("maxVideoBytes", &VideoController::maxVideoBytes)
      .Op("LoadGameAd", &VideoController::LoadGameAd)
      .Op("StopVideo", &VideoController::StopVideo)
      .Op("Start_VideoClip", &VideoController::Start_VideoClip);

  // m_rawImage and m_videoPlayer repeat VideoController's keys but are bound to this class, so
  // each component has to be given its own references.
  Reflect<MiniVideoAdController>("MiniVideoAdController")
      .Field("m_rawImage", &MiniVideoAdController::m_rawImage)
      .Field("m_videoPlayer", &MiniVideoAdController::m_videoPlayer)
      .Field("currentPageType", &MiniVideoAdController::currentPageType)
      .Op("Advertisementgamesbuttonclicked", &MiniVideoAdController::Advertisementgamesbuttonclicked);

  // Shares the key Advertisementgamesbuttonclicked with MiniVideoAdController; the component's
  // type decides which method runs.
  Reflect<Internaladvertisement>("Internaladvertisement")
      .Field("Gameimage", &Internaladvertisement::Gameimage)
      .Field("Advertisementgames", &Internaladvertisement::Advertisementgames)
      .Field("Gamenavigationlinks", &Internaladvertisement::Gamenavigationlinks)
      .Op("Advertisementgamesbuttonclicked", &Internaladvertisement::Advertisementgamesbuttonclicked);

  // A further ads type gets its own chain inside this function, where the flag at the top keeps it
  // from being registered twice.
  Reflect<PhpEventHandler>("PhpEventHandler")
      .Field("EventURL", &PhpEventHandler::EventURL)
      .Op("PassEvent", &PhpEventHandler::PassEvent);
}

}  // namespace fr
