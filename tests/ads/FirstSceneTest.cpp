// The first scene as the game starts it: the splash video plays and goes, the loading overlay
// shows until the menu has loaded, the welcome page holds the start on the first run, and the
// manager with its loaders and pages is kept across scene loads (a second load of the first
// scene changes nothing).
#include <gtest/gtest.h>

#include "FirstSceneWorld.h"
#include "ads/GameAdController.h"
#include "ads/PhpEventHandler.h"
#include "ads/VideoController.h"
#include "ads/WebViewController.h"
#include "menus/WelcomePageHandler.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoPlayer.h"

using namespace fr;
using namespace fr::test;

TEST(FirstScene, SplashThenLoadingThenTheMenuWithTheManagerKept) {
  FirstSceneWorld w(/*stayInFirstScene=*/false);
  AdManager* m = w.manager;
  ASSERT_NE(m, nullptr);
  GameObject* splash = w.Find("AdManager/Canvas/Splash");
  GameObject* loading = w.Find("AdManager/Canvas/Loading");
  ASSERT_TRUE(splash && loading);
  EXPECT_EQ(m->SessionCount, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("SessionCount", 0), 1);
  EXPECT_EQ(m->gameObject().name, "AdManager");
  EXPECT_TRUE(Application::keepScreenOn());
  // The splash video plays in its picture on black, then its page goes.
  ASSERT_TRUE(splash->activeSelf());
  VideoPlayer* video = m->SplashVideo.Get();
  ASSERT_NE(video, nullptr);
  EXPECT_TRUE(video->isPlaying());
  w.engine->RunFrames(1);
  EXPECT_TRUE(w.Drawn(video->texture().get()));
  EXPECT_TRUE(loading->activeSelf()) << "the loading overlay while the first scene waits";
  w.engine->RunSeconds(2);
  EXPECT_FALSE(splash->activeSelf());
  // Without the configuration the menu opens after 4 s; the overlay goes when it has loaded.
  w.engine->RunSeconds(2.2f);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(AdManager::instance, m);
  ASSERT_NE(XMLLoadHandler::Instance, nullptr);
  EXPECT_EQ(&XMLLoadHandler::Instance->gameObject(), &m->gameObject());
  EXPECT_NE(MenuAdPageHandler::instance, nullptr);
  ASSERT_NE(PhpEventHandler::Instance, nullptr) << "the event reporter lives on the manager's object";
  EXPECT_EQ(&PhpEventHandler::Instance->gameObject(), &m->gameObject());
  EXPECT_EQ(PhpEventHandler::Instance->EventURL.rfind("https://", 0), 0u);
  // Only the first scene's popups are popups: the video page, splash and overlay are not.
  ASSERT_EQ(m->Allpopups.size(), 1u);
  EXPECT_EQ(m->Allpopups[0].Get()->name, "MenuAdPage");

  // Loading the first scene again: its copy of the manager steps aside with its loaders.
  AllAdsHandler* ads = AllAdsHandler::instance.Get();
  WebViewController* web = WebViewController::instance.Get();
  GameAdController* videoPage = GameAdController::Instance.Get();
  PhpEventHandler* events = PhpEventHandler::Instance.Get();
  SceneManager::LoadScene(0);
  w.engine->RunFrames(3);
  EXPECT_EQ(AdManager::instance, m);
  EXPECT_EQ(&XMLLoadHandler::Instance->gameObject(), &m->gameObject());
  EXPECT_EQ(AllAdsHandler::instance, ads);
  EXPECT_EQ(WebViewController::instance, web);
  EXPECT_EQ(GameAdController::Instance, videoPage);
  EXPECT_EQ(PhpEventHandler::Instance, events);
  EXPECT_EQ(w.engine->FindObjectsOfType<AdManager>(true).size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt("SessionCount", 0), 1) << "one session per run";
}

TEST(FirstScene, FirstRunWaitsForTheWelcomePage) {
  FirstSceneWorld w(/*stayInFirstScene=*/false, /*welcomeDone=*/false);
  // The first run stops at the welcome page: the menu is not opened however long it waits.
  w.engine->RunSeconds(6);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
  ASSERT_NE(WelcomePageHandler::instance, nullptr);
  EXPECT_TRUE(WelcomePageHandler::instance->PopUp->activeInHierarchy());
  WelcomePageHandler::instance->Acceptbuttonclicked();
  w.engine->RunSeconds(4.3f);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1) << "accepted: the start goes on to the menu";
}

TEST(FirstScene, WithoutANetworkTheBuiltInSettingsStayAndTheMenuOpensAfterFourSeconds) {
  FirstSceneWorld w(/*stayInFirstScene=*/false, /*welcomeDone=*/true, NetworkReachability::NotReachable);
  AdManager& m = *w.manager;
  m.RequestAd();  // no network: not even a request
  w.engine->RunSeconds(3.9f);
  EXPECT_NE(SceneManager::ActiveSceneIndex(), 1);
  w.engine->RunSeconds(0.3f);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  EXPECT_TRUE(Log::Contains("No Internet Connection to get XML data"));
  EXPECT_TRUE(m.MenuAdTextures.empty());
  EXPECT_TRUE(m.MgImgList.empty());
  EXPECT_TRUE(m.MiniGameAdsDownloadedIndexList.empty());
  EXPECT_EQ(m.RotationAdsList, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m.AdDelay, 90);
  EXPECT_FALSE(XMLLoadHandler::Instance->IsXmlDataLoaded);
  EXPECT_EQ(AllAdsHandler::instance->AdmobInterstitial, nullptr);
}
