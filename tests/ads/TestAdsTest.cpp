// The desktop stand-ins of the ad networks: each shown ad is drawn by the game over every page,
// saying which network and which kind it is, with a close control after a few seconds; a
// rewarded video closed early is not rewarded. Fill, latency and outcome are set per network.
#include <gtest/gtest.h>

#include "FirstSceneWorld.h"
#include "platform/services/AudienceNetwork.h"
#include "platform/ui/Canvas.h"

using namespace fr;
using namespace fr::test;

namespace {
Vec2 CloseControl() {
  const CanvasRect r = TestAdSlot::CloseControlRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}
bool CloseDrawn(const FirstSceneWorld& w) {
  for (const auto& c : w.painted)
    if (c.kind == CanvasCommand::Kind::Sprite && c.shape == SpriteShape::Close &&
        TestAdSlot::CloseControlRect().Contains((c.corners[0] + c.corners[2]) * 0.5f))
      return true;
  return false;
}
}  // namespace

TEST(TestAds, ARewardedVideoIsDrawnOverThePagesAndClosedEarlyIsNotRewarded) {
  for (const bool watchToTheEnd : {false, true}) {
    SCOPED_TRACE(watchToTheEnd ? "watched to the end" : "closed early");
    FirstSceneWorld w;
    AdManager& m = *w.manager;
    TestAdSystem::SetInteractive(true);
    TestAdBehaviour& b = TestAdSystem::Behaviour("AdMob", AdKind::Rewarded);
    b.closeDelay = 2;
    b.length = 4;
    m.RotationVideoAdsList = {2};
    m.SetInitialAdIndex(false);
    m.RequestRewardVideo();
    w.engine->RunSeconds(1);
    int calls = 0;
    bool rewarded = false;
    m.ShowRewardVideoWithCallback([&](bool r) {
      ++calls;
      rewarded = r;
    });
    w.engine->RunFrames(1);
    TestAdSlot* ad = TestAdSystem::Showing();
    ASSERT_NE(ad, nullptr);
    for (const char* text : {"TEST AD", "AdMob", "Rewarded video", "Reward in 4 s"})
      EXPECT_TRUE(w.DrawnText(text)) << text;
    EXPECT_FALSE(CloseDrawn(w)) << "no close control in the first seconds";
    // The ad covers the game: its panel is drawn after the first scene's canvas (order 100).
    ASSERT_NE(ad->overlay(), nullptr);
    EXPECT_GT(ad->overlay()->GetComponent<Canvas>()->sortingOrder, 100);

    w.Tap(CloseControl());  // too soon: the control is not there yet
    EXPECT_EQ(TestAdSystem::Showing(), ad);
    w.engine->RunSeconds(watchToTheEnd ? 4.0f : 2.0f);
    EXPECT_TRUE(CloseDrawn(w));
    EXPECT_TRUE(w.DrawnText(watchToTheEnd ? "Reward earned" : "Reward in 2 s"));
    w.Tap({540, 960});  // the middle of the ad is not its close control
    EXPECT_EQ(TestAdSystem::Showing(), ad);
    EXPECT_EQ(calls, 0);
    w.Tap(CloseControl());
    EXPECT_EQ(TestAdSystem::Showing(), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rewarded, watchToTheEnd);
    EXPECT_FALSE(w.DrawnText("TEST AD")) << "gone with the ad";
  }
}

TEST(TestAds, EachNetworkShowsItsNameAndKindAndHeadlessAdsCloseThemselves) {
  struct Case {
    std::vector<int> rotation;
    const char* name;
  };
  for (const Case& c : {Case{{2}, "AdMob"}, Case{{3}, "Vantel Ads"}, Case{{4}, "Audience Network"}}) {
    SCOPED_TRACE(c.name);
    FirstSceneWorld w;
    AdManager& m = *w.manager;
    AllAdsHandler::instance->IsFBAdsOn = 1;
    m.RotationAdsList = c.rotation;
    m.SetInitialAdIndex(true);
    if (c.rotation[0] == 2) AllAdsHandler::instance->RequestAdmobInterstitial();
    if (c.rotation[0] == 4) FacebookAdHandler::instance->LoadFBInterstitial();
    w.engine->RunSeconds(61);
    m.ShowAd();
    w.engine->RunFrames(1);
    ASSERT_NE(TestAdSystem::Showing(), nullptr);
    EXPECT_TRUE(w.DrawnText(c.name));
    EXPECT_TRUE(w.DrawnText("Interstitial"));
    w.engine->RunSeconds(2.9f);
    EXPECT_NE(TestAdSystem::Showing(), nullptr);
    w.engine->RunSeconds(0.2f);  // closeDelay 3 s: nobody is there to tap, so it closes
    EXPECT_EQ(TestAdSystem::Showing(), nullptr);
  }
}

TEST(TestAds, FillAndLatencyAreSetPerNetwork) {
  FirstSceneWorld w;
  TestAdSystem::Behaviour("AdMob", AdKind::Interstitial).latency = 2;
  TestAdBehaviour& fb = TestAdSystem::Behaviour("AudienceNetwork", AdKind::Interstitial);
  fb.fill = false;
  fb.failMessage = "No fill for this placement";
  AllAdsHandler& ads = *AllAdsHandler::instance;
  ads.RequestNextAdInFail = 1;  // this request cycle's cross-load is used up
  ads.RequestAdmobInterstitial();
  FacebookAdHandler::instance->LoadFBInterstitial();
  w.engine->RunSeconds(1.9f);
  EXPECT_FALSE(ads.AdmobInterstitial->IsLoaded());
  EXPECT_TRUE(Log::Contains("No fill for this placement"));
  EXPECT_FALSE(FacebookAdHandler::instance->IsInterstitialLoaded);
  w.engine->RunSeconds(0.2f);
  EXPECT_TRUE(ads.AdmobInterstitial->IsLoaded());
}
