// Menu ads and cross-promotion in the first scene's content and the prefabs pages place: the
// menu-ad page's rotation and link, the more-games strip, the social button, the full-screen
// cross-promotion video, the mini video and image tiles, the web-view bridge, and links built
// with their parameters encoded.
#include <gtest/gtest.h>

#include <fstream>

#include "FirstSceneWorld.h"
#include "ads/GameAdController.h"
#include "ads/Internaladvertisement.h"
#include "ads/MiniVideoAdController.h"
#include "ads/MoreGamesHandler.h"
#include "ads/PhpEventHandler.h"
#include "ads/SocialBtnsController.h"
#include "ads/VideoController.h"
#include "ads/WebViewController.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "progress/StaticVariables.h"

using namespace fr;
using namespace fr::test;

namespace {
// Each link has its own package id, so counting how often one was opened shows which ad was
// followed, not merely that some link was.
const std::string kA = "market://details?id=com.other.a", kB = "market://details?id=com.other.b",
                  kC = "market://details?id=com.other.c";

// Presses the Button component directly, without a tap position, so these tests don't check
// whether anything covers the control. A failed ASSERT returns from this helper only; the calling
// test carries on.
void Click(GameObject* o) {
  ASSERT_NE(o, nullptr);
  Button* b = o->GetComponent<Button>();
  ASSERT_NE(b, nullptr) << o->Path();
  b->Click();
}
}  // namespace

// Follows one path several times: a page report starts the delay, the page opens with the picture
// at CurrentMenuAdIndex, and closing moves that index on. Picture and link are read at the same
// index, so the two lists must stay in step.
TEST(MenuAdPage, OpensTheCurrentAdOnItsPagesAndClosingMovesToTheNextArrivedOne) {
  FirstSceneWorld w;
  AdManager& m = *w.manager;
  MenuAdPageHandler* page = MenuAdPageHandler::instance.Get();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->gameObject().activeSelf()) << "hidden when created";
  auto a = SolidPicture(10), b = SolidPicture(20), c = SolidPicture(30);
  m.MenuAdTextures = {a, b, c};
  m.MenuAdLinkTo = {kA, kB, kC};
  // The textures must be in the list before this call, because it looks for one that has arrived
  // and passes over null entries.
  m.SetCurrentMenuAdIndex();  // as when the first image arrives
  ASSERT_EQ(m.CurrentMenuAdIndex, 0);
  m.IsMenuAdOnlyOnce = 0;  // the menu ad opens every time the menu reports

  // Four passes over three pictures, so the last one proves the wrap from index 2 back to 0.
  for (const auto& expected : {a, b, c, a}) {
    m.RunActions(PageType::Menu, 1, 0);
    w.engine->RunSeconds(0.9f);
    EXPECT_FALSE(page->gameObject().activeSelf()) << "shows after menuAdDelay (1 s)";
    // 0.9 s is still short of the 1 s delay; 0.9 + 0.6 = 1.5 s is past it.
    w.engine->RunSeconds(0.6f);
    ASSERT_TRUE(page->gameObject().activeSelf());
    EXPECT_TRUE(w.Drawn(expected.get())) << "the picture is drawn through the page's RawImage";
    EXPECT_TRUE(m.IsMenuadloaded);
    // Closing is what advances the rotation. Without it the next pass would find the same picture
    // on a page that is already open.
    Click(w.Find("AdManager/Canvas/MenuAdPage/Close"));
    EXPECT_FALSE(page->gameObject().activeSelf());
  }
  // An image that never arrived is skipped: from the first, past the missing second, to the third.
  m.MenuAdTextures[1] = nullptr;
  // The four closings moved the index 0, 1, 2, 0, 1. Emptying slot 1 does not move it by itself,
  // so the index is put back to 0 to make the next step run into the gap.
  EXPECT_EQ(m.CurrentMenuAdIndex, 1);
  m.CurrentMenuAdIndex = 0;
  m.SetCurrentMenuAdIndex();
  EXPECT_EQ(m.CurrentMenuAdIndex, 2);
  EXPECT_TRUE(Log::Contains("MenuAdTexture null"));

  // A tap on the ad opens its link once and closes the page.
  m.RunActions(PageType::Menu, 1, 0);
  w.engine->RunSeconds(1.5f);
  ASSERT_TRUE(page->gameObject().activeSelf());
  Click(w.Find("AdManager/Canvas/MenuAdPage/AdTap"));
  // The index stands at 2 after the skip, so the link must be the third one.
  EXPECT_EQ(w.Opened(kC), 1);
  EXPECT_TRUE(Log::Contains("MenuAdLink=" + kC));
  EXPECT_FALSE(page->gameObject().activeSelf());
}

TEST(MenuAdPage, FadesInAndOpensOncePerRunWhereTheConfigurationSaysSo) {
  FirstSceneWorld w;
  AdManager& m = *w.manager;
  MenuAdPageHandler* page = MenuAdPageHandler::instance.Get();
  m.MenuAdTextures = {SolidPicture(10), SolidPicture(20)};
  m.MenuAdLinkTo = {kA, kB};
  m.SetCurrentMenuAdIndex();
  // Entries count from 0. The fail page's is entry 4 and holds 0; the two pages expected to open
  // here hold the ones.
  m.MenuAdInPages = {1, 0, 0, 1, 0};
  m.IsMenuAdOnlyOnce = 1;
  m.RunActions(PageType::Menu, 1, 0);
  w.engine->RunSeconds(1.5f);  // shown half a second ago: half faded in (1 s, real time)
  const RawImage* picture = page->MenuAdImgNew.Get();
  ASSERT_NE(picture, nullptr);
  // The page opened at 1 s and the clock stands at 1.5 s, so alpha is about 0.5 / 1 = 0.5. The
  // tolerance leaves room for whole frames.
  EXPECT_NEAR(picture->color.a, 0.5f, 0.1f);
  // The page has to be closed before the second report; otherwise it would still be active and the
  // check below could not tell a refused opening from an old one.
  page->Close();
  m.RunActions(PageType::Menu, 1, 0);
  w.engine->RunSeconds(1.5f);
  EXPECT_FALSE(page->gameObject().activeSelf()) << "once per run on the menu with IsMenuAdOnlyOnce 1";
  // The complete page opens its menu ad once per run whatever IsMenuAdOnlyOnce says.
  m.IsMenuAdOnlyOnce = 0;
  m.RunActions(PageType::LCPage, 3, 0);
  w.engine->RunSeconds(1.5f);
  EXPECT_TRUE(page->gameObject().activeSelf());
  page->Close();
  // The second argument differs from the first report's (4 after 3), so the refusal comes from the
  // page having had its ad in this run, not from a repeated report.
  m.RunActions(PageType::LCPage, 4, 0);
  w.engine->RunSeconds(1.5f);
  EXPECT_FALSE(page->gameObject().activeSelf());
  // Slot 4 (fail page) is off.
  m.RunActions(PageType::LFPage, 4, 0);
  // The fail page has not been reported before in this run, so the once-per-run limit cannot
  // explain why nothing opens; only its slot can.
  w.engine->RunSeconds(1.5f);
  EXPECT_FALSE(page->gameObject().activeSelf());
}

// The strip registers itself as the instance when placed and closes itself. The manager then opens
// and hides it, each opening moving one tile further and saving the tile's index in the
// preferences.
TEST(MoreGamesStrip, EachOpeningShowsTheNextGameAcrossRunsAndATapOpensIt) {
  FirstSceneWorld w;
  AdManager& m = *w.manager;
  EXPECT_EQ(MoreGamesHandler::instance, nullptr) << "the strip lives on the complete page, not here";
  m.ShowLCMoreGames();  // no strip: nothing to open
  GameObject* strip = w.Place("Ads/MoreGamesStrip");
  MoreGamesHandler* mg = MoreGamesHandler::instance.Get();
  ASSERT_EQ(mg, strip->GetComponent<MoreGamesHandler>());
  EXPECT_FALSE(strip->activeSelf());
  m.ShowLCMoreGames();
  EXPECT_FALSE(strip->activeSelf()) << "no pictures: stays closed";

  std::vector<std::shared_ptr<CanvasImage>> pictures;
  for (int i = 0; i < 4; ++i) pictures.push_back(SolidPicture(uint8_t(40 + i)));
  m.MgImgList = {pictures.begin(), pictures.end()};
  m.MgLinkToList = {kA, kB, kC, "market://details?id=com.other.d"};
  // Called after the pictures and links are filled in, since the tiles are built from those lists.
  mg->CreateMGList(4);
  EXPECT_TRUE(mg->IsCreatedMGList);
  std::vector<int> shown;
  // Five openings for four tiles: the fifth has to come round to tile 0 again.
  for (int opening = 0; opening < 5; ++opening) {
    m.ShowLCMoreGames();
    w.engine->RunFrames(1);
    ASSERT_TRUE(strip->activeSelf());
    int visible = -1, count = 0;
    for (size_t i = 0; i < mg->MGList.size(); ++i)
      if (mg->MGList[i].Get()->activeSelf()) visible = int(i), ++count;
    EXPECT_EQ(count, 1);
    shown.push_back(visible);
    EXPECT_TRUE(w.Drawn(pictures[size_t(visible)].get()));
    // Hiding ends this opening; the next ShowLCMoreGames then counts as a new one and moves to the
    // following tile.
    m.HideLCMoreGames();
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 0}));
  // The saved index is the last tile shown, so the next opening takes 0 + 1 = 1. The default of -1
  // keeps a missing value from passing as tile 0.
  EXPECT_EQ(PlayerPrefs::GetInt("LastShownMGIndex", -1), 0);
  // A tap on the tile opens its game's store page.
  m.ShowLCMoreGames();  // tile 1
  Click(mg->MGList[1].Get());
  EXPECT_EQ(w.Opened(kB), 1);

  // A strip placed after every picture has arrived (on a page loaded later) has them at once.
  XMLLoadHandler::Instance->NextMGIndex = 4;
  // Nobody calls CreateMGList for this strip: with NextMGIndex at 4, equal to the number of
  // pictures, it builds its list while being placed. It also takes over the instance from the
  // first strip.
  w.Place("Ads/MoreGamesStrip");
  MoreGamesHandler* late = MoreGamesHandler::instance.Get();
  ASSERT_NE(late, mg);
  EXPECT_TRUE(late->IsCreatedMGList);
  // The search includes inactive children, because a tile that is not on show is switched off.
  EXPECT_EQ(late->MGList[3].Get()->GetComponentInChildren<RawImage>(true)->texture, pictures[3]);
}

TEST(SocialButton, ShowsOnlyServicesNotFollowedYetInTurnAndPaysAFollow) {
  PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  FirstSceneWorld w;
  AdManager& m = *w.manager;
  // These marks must be stored before the prefab is placed, because it chooses its first button
  // during placement; the first turn below is read without any ShowSocialBtns call.
  PlayerPrefs::SetString("FacebookUsed", "true");
  PlayerPrefs::SetString("YoutubeUsed", "true");
  GameObject* root = w.Place("Ads/SocialButtons");
  SocialBtnsController* s = SocialBtnsController::instance.Get();
  ASSERT_NE(s, nullptr);
  // Names the buttons switched on themselves, whatever the state of their parent, in the fixed
  // order Facebook, Youtube, Twitter, Instagram.
  auto showing = [&] {
    std::vector<std::string> on;
    for (GameObject* b : {s->FacebookBtn.Get(), s->YoutubeBtn.Get(), s->TwitterBtn.Get(), s->InstagramBtn.Get()})
      if (b->activeSelf()) on.push_back(b->name);
    return on;
  };
  std::vector<std::string> turns;
  // Turn 0 is the choice made at placement; the other three come from hiding and showing again.
  // With two services left, four turns show the alternation twice.
  for (int i = 0; i < 4; ++i) {
    if (i) {
      m.HideSocialBtns();
      EXPECT_FALSE(root->activeSelf());
      m.ShowSocialBtns();
    }
    const auto on = showing();
    ASSERT_EQ(on.size(), 1u);
    turns.push_back(on[0]);
  }
  EXPECT_EQ(turns, (std::vector<std::string>{"TwitterBtn", "InstagramBtn", "TwitterBtn", "InstagramBtn"}));
  EXPECT_EQ(s->TwitterCoinsTxt.Get()->text, "100");

  // Following on Twitter: its page opens, it counts as used, 100 coins come 2 s later.
  m.HideSocialBtns();
  m.ShowSocialBtns();
  ASSERT_EQ(showing(), (std::vector<std::string>{"TwitterBtn"}));
  // StoreCoins is static, so the reward is measured as a difference from this value, not as an
  // absolute amount.
  const int coins = StaticVariables::StoreCoins;
  Click(s->TwitterBtn.Get());
  EXPECT_EQ(w.Opened(m.TwitterPageUrl), 1);
  EXPECT_EQ(PlayerPrefs::GetString("TwitterUsed"), "true");
  // The mark and the change of button happen within the click. Only the coins wait, so the service
  // cannot be offered again during the 2 s.
  EXPECT_EQ(showing(), (std::vector<std::string>{"InstagramBtn"}));
  w.engine->RunSeconds(1.9f);
  EXPECT_EQ(int(StaticVariables::StoreCoins), coins);
  // 1.9 s is just before the payment and 1.9 + 0.2 = 2.1 s just after it.
  w.engine->RunSeconds(0.2f);
  EXPECT_EQ(int(StaticVariables::StoreCoins), coins + 100);
  Click(s->InstagramBtn.Get());
  EXPECT_TRUE(showing().empty()) << "all four followed: no button";
  EXPECT_FALSE(s->IsFoundPossibility);
}

// ShowAd picks the video from the rotation, the page opens once the player has prepared the file,
// and the close control stays locked while it fills. Leaving the page stops the player and opens
// the link of the video that was shown.
TEST(CrossPromotionVideo, PlaysInItsPageWithACloseCountdownAndClosingOpensItsLink) {
  FirstSceneWorld w;
  AdManager& m = *w.manager;
  std::ofstream(w.temp.data() / "promo1.MP4") << "length=8\npromo";
  // List entry 0 is stored under the key ending in 1: the keys count from 1 and the lists from 0.
  // The value is a bare file name, looked up in the data folder.
  PlayerPrefs::SetString("GameVideoFileName_1", "promo1.MP4");
  m.GameAdsVidoLinkList = {"http://127.0.0.1:9/promo1.mp4", "http://127.0.0.1:9/promo2.mp4"};
  m.GameAdsLinkToList = {kA, kB};
  // With a single entry in the rotation, ShowAd has no other kind of ad to choose first. The list
  // is filled before SetInitialAdIndex, which sets the starting point in it.
  m.RotationAdsList = {5};
  m.SetInitialAdIndex(false);
  w.engine->RunSeconds(61);  // past the first session's AdStartdelay
  m.ShowAd();
  GameAdController* page = GameAdController::Instance.Get();
  ASSERT_NE(page, nullptr);
  w.engine->RunFrames(3);
  ASSERT_TRUE(page->gameObject().activeSelf()) << "the video page opens once the file is prepared";
  EXPECT_TRUE(Log::Contains("ShowGameAd Path="));
  // The index already points at the next video while entry 0 is playing, so the closing link has
  // to belong to the shown entry (kA), not to the current index (kB).
  EXPECT_EQ(m.GameAdIndex, 1);
  VideoPlayer* player = VideoController::_instance->m_videoPlayer.Get();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(w.Drawn(player->texture().get())) << "the video's frames are drawn in the page";

  // The close control fills over 5 s; until then a tap on it does nothing.
  Button* close = w.Find("AdManager/Canvas/GameAdPage/CloseFill")->GetComponent<Button>();
  EXPECT_FALSE(close->interactable);
  close->Click();
  EXPECT_TRUE(page->gameObject().activeSelf());
  w.engine->RunSeconds(2.5f);
  // 2.5 s of 5 s gives a fill of 0.5; the further 2.6 s bring the total to 5.1 s, just past the
  // end of the countdown.
  EXPECT_NEAR(page->CloseFillImg.Get()->fillAmount, 0.5f, 0.05f);
  w.engine->RunSeconds(2.6f);
  EXPECT_TRUE(close->interactable);
  // Closed without a tap on the video: its link opens anyway, once; the video stops.
  close->Click();
  EXPECT_FALSE(page->gameObject().activeSelf());
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(w.Opened(kA), 1);
}

TEST(CrossPromotionVideo, AMissingFileFallsBackToAnInterstitial) {
  FirstSceneWorld w;
  AdManager& m = *w.manager;
  // The preference names a file that is not written to the data folder, so the video counts as
  // downloaded but cannot be opened.
  PlayerPrefs::SetString("GameVideoFileName_1", "gone.MP4");
  m.GameAdsVidoLinkList = {"http://127.0.0.1:9/gone.mp4"};
  m.GameAdsLinkToList = {kA};
  m.RotationAdsList = {5};
  m.SetInitialAdIndex(false);
  // The interstitial is requested before the wait so that one is ready when ShowAd needs it as the
  // fallback.
  AllAdsHandler::instance->RequestAdmobInterstitial();
  w.engine->RunSeconds(61);
  m.ShowAd();
  ASSERT_NE(TestAdSystem::Showing(), nullptr);
  EXPECT_EQ(TestAdSystem::Showing()->network(), "AdMob");
  EXPECT_FALSE(GameAdController::Instance->gameObject().activeSelf());
}

// Every activation of the tile runs its gates and chooses a video, and a refused tile switches
// itself off inside the same SetActive call. That is why the checks can follow at once, without
// running a frame.
TEST(MiniVideoTile, ShowsTheNextDownloadedVideoLoopingOnlyPastItsGates) {
  FirstSceneWorld w;
  AdManager& m = *w.manager;
  std::ofstream(w.temp.data() / "mini1.MP4") << "length=2\nmini";
  std::ofstream(w.temp.data() / "mini2.MP4") << "length=3\nmini";
  PlayerPrefs::SetString("MiniGameVideoFileName_1", "mini1.MP4");
  PlayerPrefs::SetString("MiniGameVideoFileName_2", "mini2.MP4");
  GameObject* tile = w.Place("Ads/MiniVideoTile");
  EXPECT_FALSE(tile->activeSelf()) << "no video downloaded yet: hidden";
  auto* mini = tile->GetComponent<MiniVideoAdController>();
  mini->currentPageType = PageType::LF;
  // The list holds download order, its values are slots. Its first value, slot 1, leads to key
  // MiniGameVideoFileName_2 and so to mini2.MP4. Links are looked up by slot as well: the second
  // value, slot 0, opens kA.
  m.MiniGameAdsDownloadedIndexList = {1, 0};
  m.MiniGameAdsLinkToList = {kA, kB};

  // First session, before MiniAdStartFrmTime (60 s): hidden on the fail page.
  ASSERT_EQ(m.SessionCount, 1);
  tile->SetActive(true);
  EXPECT_FALSE(tile->activeSelf());
  // Second session: shown, playing the first downloaded video (slot 1) in a loop.
  m.SessionCount = 2;
  tile->SetActive(true);
  ASSERT_TRUE(tile->activeSelf());
  VideoPlayer* player = mini->m_videoPlayer.Get();
  EXPECT_TRUE(player->isLooping);
  EXPECT_NE(player->url.find("mini2.MP4"), std::string::npos);
  // The saved number is the position to use next in the downloaded list: position 1 holds slot 0,
  // so the next showing plays mini1.MP4.
  EXPECT_EQ(PlayerPrefs::GetInt("MiniGameAdIndex", 0), 1);
  // 4 s is longer than the length of 3 written into mini2.MP4, so the player is still playing only
  // because it loops.
  w.engine->RunSeconds(4);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(w.Drawn(player->texture().get()));

  // Shown, hidden and shown again (the next video), then tapped: its link opens once.
  tile->SetActive(false);
  tile->SetActive(true);
  EXPECT_NE(player->url.find("mini1.MP4"), std::string::npos);
  Click(tile);
  // The tile has been activated more than once by now; a count of 1 shows that repeated activation
  // does not make one tap open the link several times.
  EXPECT_EQ(w.Opened(kA), 1);
  EXPECT_TRUE(Log::Contains("MiniAd Open Url=" + kA));

  // On the menu, before session MiniAdStartFrmSession: hidden.
  mini->currentPageType = PageType::Menu;
  m.SessionCount = 1;
  tile->SetActive(false);
  tile->SetActive(true);
  EXPECT_FALSE(tile->activeSelf());
}

// The tile turns its Advertisementgames choice into an entry of the manager's picture and link
// lists each time it is activated, and hides itself if that entry has no picture.
TEST(ImageTile, ShowsItsMoreGamesPictureWhenSwitchedOnAndArrived) {
  FirstSceneWorld w;
  AdManager& m = *w.manager;
  GameObject* tile = w.Place("Ads/ImageTile");
  EXPECT_FALSE(tile->activeSelf()) << "more-games tiles off: hidden";
  auto* ad = tile->GetComponent<Internaladvertisement>();
  auto picture = SolidPicture(90);
  m.IsMoreGamesOn = 1;
  m.MgLinkToList = {kA, kB};
  m.MgImgList = {nullptr, picture};
  tile->SetActive(true);
  EXPECT_FALSE(tile->activeSelf()) << "entry 0's picture has not arrived";
  EXPECT_TRUE(Log::Contains("------ MoreGame Image not loaded yet"));

  ad->Advertisementgames = Games::Game2;
  tile->SetActive(true);
  ASSERT_TRUE(tile->activeSelf());
  w.engine->RunFrames(1);
  EXPECT_TRUE(w.Drawn(picture.get()));
  // Position 0 holds the first game's link although the tile shows entry 1, so a tap has to pick
  // the link by entry; that gives kB below.
  EXPECT_EQ(ad->Gamenavigationlinks[0], kA);
  tile->SetActive(false);
  tile->SetActive(true);
  Click(tile);
  EXPECT_EQ(w.Opened(kB), 1);

  // An entry beyond the list falls back to the first.
  ad->Advertisementgames = Games::Game5;
  // Both entries get a picture, because the fallback lands on entry 0, which was empty until now
  // and would have hidden the tile.
  m.MgImgList = {picture, picture};
  tile->SetActive(false);
  tile->SetActive(true);
  EXPECT_EQ(ad->Gameindexvalue, 0);
}

TEST(WebViewBridge, PagesBackKeyCallbacksAndToasts) {
  FirstSceneWorld w;
  AdManager& m = *w.manager;
  WebViewController* web = WebViewController::instance.Get();
  ASSERT_NE(web, nullptr);
  // A reference to the live call list, so the comparison further down sees what is recorded after
  // ClearCalls.
  const auto& calls = WebViewActivity::Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "SetToastObj()"), calls.end());
  m.MgLink = "https://maker.example/more";
  m.ExitLink = "https://maker.example/exit";
  // Drops the calls made at start-up, so the full comparison below covers only the steps from here
  // on, in order and with nothing extra.
  WebViewActivity::ClearCalls();
  web->LoadDummyUrls();
  web->ShowMoreGames();
  EXPECT_TRUE(web->showWebView);
  // The back key acts on the two flags: an open page is closed, and with neither page open the
  // exit page is shown. Three presses here therefore close, open and close.
  web->BackPressedAction();  // closes the more-games page
  EXPECT_FALSE(web->showWebView);
  web->BackPressedAction();  // opens the exit page
  EXPECT_TRUE(web->showExitView);
  web->BackPressedAction();  // and closes it
  EXPECT_FALSE(web->showExitView);
  const std::string id = Application::identifier();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"LoadDummyExitView(https://maker.example/exit)",
                                      "LoadDummyMoreGamesView(https://maker.example/more)",
                                      "showMoreGamesView(https://maker.example/more," + id + ")", "hideWebView()",
                                      "showExitView(https://maker.example/exit," + id + ")", "hideWebView()"}));

  // The activity's callbacks arrive by operation name with one string.
  GameObject& bridge = web->gameObject();
  EXPECT_TRUE(bridge.SendMessage("OpenLink", std::string("com.other.game")));
  EXPECT_EQ(w.Opened("market://details?id=com.other.game"), 1);
  // Counting all links before and after catches a refused identifier being opened in any altered
  // form, not just as the text passed in.
  const size_t opened = Application::OpenedLinks().size();
  bridge.SendMessage("OpenLink", std::string("x&y#z"));
  EXPECT_EQ(Application::OpenedLinks().size(), opened) << "not an app identifier: refused";
  // Both flags are set by hand so that the one callback has to clear both.
  web->showWebView = web->showExitView = true;
  bridge.SendMessage("vantelhideWebView", std::string(""));
  EXPECT_FALSE(web->showWebView || web->showExitView);
  bridge.SendMessage("ExitApp", std::string(""));
  // Quitting is only recorded as a request here, so the test can go on to the toast.
  EXPECT_TRUE(Application::quitRequested());

  m.ShowToast("No video available");
  EXPECT_TRUE(Log::Contains("----------- callToShowToastMsg"));
  EXPECT_EQ(Toast::Current(), "No video available");
  w.engine->RunFrames(1);
  EXPECT_TRUE(w.DrawnText("No video available"));
}

TEST(SharedLinks, ParametersAreEncodedSoTextCannotBreakTheLink) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Level 3", "Level%203"},     {"a&b=c", "a%26b%3Dc"},
      {"#1 run", "%231%20run"},     {"plain-text_1.2~", "plain-text_1.2~"},
      {"caf\xc3\xa9", "caf%C3%A9"}, {"", ""},
  };
  // Letters, digits and - _ . ~ stay as they are; other characters become % and two capital hex
  // digits per UTF-8 byte. A space is %20, not +, and the two bytes of the accented e give %C3%A9.
  for (const auto& [in, out] : cases) EXPECT_EQ(HttpClient::EscapeURL(in), out) << in;

  FirstSceneWorld w;
  AdManager& m = *w.manager;
  // The address carries its own ?, =, &, # and a space. It travels as the value of one parameter,
  // so its : and / are encoded too; a bare & or # would cut it short.
  m.ShareUrl = "https://flockrun.example/s?level=Level 3&from=#menu";
  m.FacebookShare(0);
  ASSERT_EQ(Application::OpenedLinks().size(), 1u);
  EXPECT_EQ(Application::OpenedLinks()[0],
            "https://www.facebook.com/sharer/"
            "sharer.php?u=https%3A%2F%2Fflockrun.example%2Fs%3Flevel%3DLevel%203%26from%3D%23menu");

  auto* events = w.engine->CreateObject("Events")->AddComponent<PhpEventHandler>();
  // The base address is used as written, with its ?ref= intact; only the text handed to PassEvent
  // is encoded and appended.
  events->EventURL = "https://events.example/e?ref=";
  events->PassEvent("Level 3 & more#x");
  EXPECT_EQ(Application::OpenedLinks().back(), "https://events.example/e?ref=Level%203%20%26%20more%23x");
}
