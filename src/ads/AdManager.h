#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progress/GameHooks.h"

namespace fr {

class CanvasImage;
class VideoPlayer;

/// The ad placement manager: the one long-lived component of the first scene that decides when
/// interstitials, menu ads and prompts appear. It opens the menu scene once the remote
/// configuration has had its chance (at most 4 s), counts sessions, is told by every page which
/// page is showing (RunActions), shows rewarded videos for the pages and calls them back, and
/// pays the coins of the social actions. Kept across scene loads. Delays are on the game clock.
class AdManager : public Component {
 public:
  // --- settings (content) and values the configuration overwrites ------------------------
  Ref<GameObject> Loading;  ///< loading overlay shown while the first scene waits
  /// The splash picture's player: "SplashVideo.mp4" of content/videos plays in it full screen
  /// when the manager is created; its object hides when the video ends.
  Ref<VideoPlayer> SplashVideo;
  GameCategory Game_Category = GameCategory::Casual;
  GameResolution Game_Resolution = GameResolution::Portrait;
  float menuAdDelay = 1;     ///< seconds between the menu-ad page opening and showing
  std::string AllCommonUrl;  ///< address of the main document "ads2018/allcomman.xml"
  std::vector<int> RatingPopInLevels, SharingPopInLevels, Watchvideoupgradelevelcomplete;
  std::string ShareUrl;
  std::string Privacypolicyurl, Termofserviceurl;
  std::string FacebookPageUrl, YoutubePageUrl, TwitterPageUrl, InstagramPageUrl;
  std::string DeveloperPageUrl;  ///< the maker's developer page in the store
  bool IsMenuAdOpenedInMenu = false, IsMenuAdOpenedInLvlSelection = false, IsMenuAdOpenedInUpgrade = false,
       IsMenuAdOpenedInLC = false, IsMenuAdOpenedInLF = false;
  float PopUpDelayTime = 1;  ///< seconds before a prompt opens
  int SessionCount = 0;
  int AdIndexAtRAdsList = 0, AdIndexAtVideoRAdsList = 0;
  int GameAdIndex = 0;
  int WelcomeGiftReward = 0, RewardToWatchAnotherVideo = 0;
  std::string RateDesc, ShareDesc;
  std::vector<int> AdInPages{1, 0, 0, 4, 0, 6};
  std::vector<int> MenuAdInPages{1, 0, 0, 0, 0};
  int AdsStartFromSession = 1;
  int IsMoreGamesOn = 0;
  std::vector<int> RotationAdsList{1, 2, 3}, RotationVideoAdsList{1, 2, 3};
  int AdDelay = 90, AdStartdelay = 60;  ///< seconds
  float LcAdDelay = 0.5f, LfAdDelay = 0.5f, PreLfAdDelay = 0.5f, LsAdDelay = 0.5f, UpgradeAdDelay = 0.5f;
  float AdCallDelay = 0.5f;
  int RateCoins = 0, ShareCoins = 0;
  int VideoRewardCoins = 0;
  RewardType VideoRewardType = RewardType::Coins;
  float LastAdShownTime = 0;                                 ///< game-clock seconds of the last interstitial
  std::vector<std::shared_ptr<CanvasImage>> MenuAdTextures;  ///< null until fetched
  std::vector<std::string> MenuAdImgLink, MenuAdLinkTo;
  std::string MgLink, ExitLink;
  std::vector<std::shared_ptr<CanvasImage>> MgImgList;  ///< null until fetched
  std::vector<std::string> MgImgLinkList, MgLinkToList;
  int CurrentMenuAdIndex = -1;
  bool IsMenuLoaded = false;
  std::string MenuAdUrl;
  int DailyRewardStartFromSessionCount = 0, PlayServicesStartFrom = 0;
  int IsMenuAdOnlyOnce = 1;
  std::vector<std::string> GameAdsVidoLinkList, GameAdsLinkToList, MiniGameAdsVidoLinkList, MiniGameAdsLinkToList;
  std::vector<int> MiniGameAdsDownloadedIndexList;
  int MiniAdStartFrmSession = 2, MiniAdStartFrmTime = 60;
  int IsAppReviewOn = 0;

  static inline Ref<AdManager> instance;

  RewardVideoCallback RewardSuccessEvent;
  RatePopupCallback RateSuccessEvent;
  UpgradeUnlockCallback UpgradeSuccessEvent;
  bool Sessionpopupopened = false;
  bool IsMenuadloaded = false;
  Ref<GameObject> Canvasobj;
  std::vector<Ref<GameObject>> Allpopups;
  std::string CurrentPageName;

  /// Where the host's --config-server points the three documents: the server's base address
  /// ending in "/" (main document at base + "ads2018/allcomman.xml", menu-ad documents beside
  /// it, per-app documents under base + "apps/"). Applied to every manager created later;
  /// empty: the settings stand.
  static void OverrideConfigServer(const std::string& baseUrl);
  static const std::string& configServerOverride();
  /// The menu-ad document's file for a category ("ads2018/Casual.xml", ...).
  static std::string MenuAdFileFor(GameCategory category);

  /// The shared coin-reward routine (the welcome, notification and coin-claim pages install
  /// theirs, which also opens the coins claim popup). Without one the coins are paid into the
  /// balance directly.
  using CoinRewardFn = std::function<void(int coins, RewardDescType desc, RewardType type)>;
  static inline CoinRewardFn coinReward;

  // --- lifecycle ----------------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // --- page reports and ads -------------------------------------------------------------------
  /// The page report: schedules interstitials, preloads, opens menu ads and prompts, stores the
  /// first-time markers and sends the level events. `score` is not used.
  void RunActions(PageType CurrentPage, int LvlNo, int score);
  void RequestAd();
  void RequestAdWithDelay();
  void RequestRewardVideo();
  void ShowAd();
  void SetInitialAdIndex(bool IsGotXmlData);

  // --- rewarded video ------------------------------------------------------------------------
  /// Stores `SuccessCallback` (replacing a pending one) and shows the video of the current
  /// rewarded network. An entry that names no network this run has (code 1, "none", or a loader
  /// that is missing) is passed over for the next one in the rotation, so every tap shows
  /// something: a video, or, when no entry can show one, the notice "Video not ready to display".
  /// The callback runs exactly once, with true when the reward was earned, when that video ends;
  /// when no video can be shown it is not called and stays stored.
  void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
  /// The plain form: on a rewarded end with no callback stored, Coins pays `coins`.
  void ShowRewardVideo(int coins, RewardType type);
  /// Called by the ad loaders when a rewarded video ends.
  void VideoWatchedSuccessfully(bool isRewarded);

  // --- prompts -------------------------------------------------------------------------------
  /// The callback runs exactly once: now when no rate prompt is due, else when it closes.
  void ShowRatePopWithCallback(int LvlNo, RatePopupCallback SuccessCallback);
  void RatePopupCheckDone();
  void CheckUpgradeUnlockPopup(int LvlNo, UpgradeUnlockCallback SuccessCallback);
  void UpgradeUnlockPopupCheckDone();
  void ShowRatePopUp();
  void ShowSharePopUp();

  // --- social and links ----------------------------------------------------------------------
  void FacebookShare(int rewardCoins);
  void ShareIT();
  void FBLike(int rewardCoins);
  void YoutubeSubscribe(int rewardCoins);
  void TwitterFollow(int rewardCoins);
  void InstagramFollow(int rewardCoins);
  /// After `waitTime` seconds pays `coins` through the coin-reward routine (type Coins).
  Routine AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);
  void ShowMoreGames();
  void ShowSocialBtns();
  void HideSocialBtns();
  void ShowLCMoreGames();
  void HideLCMoreGames();
  void Privacypolicybuttonfunction();
  void Termsofserviceuttonfunction();
  void ShowToast(const std::string& msg);
  /// True when the device reaches the internet by mobile data or local network.
  bool isWifi_OR_Data_Availble() const;

  // --- start-up and menu ads -----------------------------------------------------------------
  void LoadFirstScene();
  Routine OpenMenuScene(float waitTime, bool IsFromXml);
  void SetCurrentMenuAdIndex();
  void setNextGameAdIndex();
  void CloseAllactivepopups();
  static bool Checkanyactivepopupmethod();
  void GoToPush();
  void SubmitScore() {}
  void ShowLeaderBoards() {}
  void ShowAchievements() {}
  void UnlockAchievements() {}
  void Opensessionbasedpopups() {}

  /// Pays through `coinReward`, or into the balance when no routine is installed.
  static void PayCoins(int coins, RewardDescType desc, RewardType type);

 private:
  void ShowMenuAdOn(int slot, bool& openedFlag, bool onlyOnceByConfig);
  void Mark(const std::string& key);
  void ReportAnalytics(PageType page, int LvlNo);
  void AfterLevelPrompts(int LvlNo);
  void AdvanceRotation(int& position, size_t size);
  /// Shows the rewarded video of network `code` (with the loader's own fallbacks); false when
  /// the code names no network that can be asked here.
  bool ShowRewardedFrom(int code);
  Routine PlaySplash();
  /// Opens a prompt after PopUpDelayTime through its entry (logged when the scene has none).
  void OpenPrompt(const Hook<void(float)>& openAfter);
};

}  // namespace fr
