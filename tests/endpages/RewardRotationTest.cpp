// The rewarded rotation as the end pages meet it: an entry "none" (network code 1, the first of
// the built-in rotation 1, 2, 3) is passed over, so every tap on a video button shows a video;
// when no entry of the rotation can show one, the tap shows the no-video notice.
#include "EndPageScenario.h"
#include "platform/services/WebViewActivity.h"

namespace fr::test {
namespace {

constexpr const char* kNoVideo = "Video not ready to display";

class RewardRotation : public EndPageScenario {
 protected:
  /// The ad manager with the rewarded rotation `rotation`, every network's videos watched to the end.
  void WithRotation(std::vector<int> rotation) {
    WithAds(-1, 1);
    ads->RotationVideoAdsList = std::move(rotation);
    ads->SetInitialAdIndex(true);  // as after the configuration: Vantel starts when it is in the list
    ads->RequestRewardVideo();
    Run(1);
  }
  GameObject* FailChild(std::string_view path) const {
    Transform* t = lf->gameObject().transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  /// Waits for the video on screen to end by itself (headless test ads close when played).
  void RunOutTheVideo() {
    RunUntil([] { return TestAdSystem::Showing() == nullptr; }, 8);
    engine.RunFrames(2, kFrame);
  }
};

struct ButtonCase {
  const char* name;
  bool completePage;      ///< the complete page's video button, else one of the fail page's
  const char* failChild;  ///< the fail page's control (path under the page)
};

class FirstTap : public RewardRotation, public ::testing::WithParamInterface<ButtonCase> {};
class NothingToShow : public RewardRotation, public ::testing::WithParamInterface<std::vector<int>> {};

}  // namespace

TEST_P(FirstTap, TheBuiltInRotationShowsAVideoOnTheFirstTapOfTheButton) {
  const ButtonCase& c = GetParam();
  {
    WithRotation({1, 2, 3});
    GameObject* button = nullptr;
    if (c.completePage) {
      Complete(2, 0, 0);
      RunToPage(2.5f);
      button = lc->WatchNGetBtn.Get();
    } else {
      Fail(12);
      Run(2);
      button = c.failChild ? FailChild(c.failChild) : lf->WatchNGetBtn.Get();
    }
    ASSERT_TRUE(Tap(button));
    ASSERT_NE(TestAdSystem::Showing(), nullptr) << "the tap shows a video, not nothing";
    EXPECT_EQ(TestAdSystem::Showing()->network(), "AdMob");
    EXPECT_NE(WebViewActivity::CurrentToast(), kNoVideo);
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, FirstTap,
                         ::testing::Values(ButtonCase{"fail_page_skip", false, "LFPage/Skip"},
                                           ButtonCase{"fail_page_coins", false, nullptr},
                                           ButtonCase{"complete_page_coins", true, nullptr}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RewardRotation, EveryTapOfARunOfTapsShowsAVideoAndPays) {
  WithRotation({1, 2, 3});
  StaticVariables::StoreCoins = 0;
  Fail(14);
  Run(2);
  std::vector<std::string> networks;
  for (int tap = 0; tap < 4; ++tap) {
    SCOPED_TRACE(tap);
    ASSERT_TRUE(Tap(lf->WatchNGetBtn));
    ASSERT_NE(TestAdSystem::Showing(), nullptr);
    networks.push_back(TestAdSystem::Showing()->network());
    RunOutTheVideo();
  }
  // "none" is passed over each time round: AdMob, Vantel, AdMob, Vantel.
  EXPECT_EQ(networks, (std::vector<std::string>{"AdMob", "Vantel", "AdMob", "Vantel"}));
  EXPECT_EQ(int(StaticVariables::StoreCoins), 4000);
  EXPECT_EQ(TextOf(lf->T_CoinsCount), "4000");
}

TEST_P(NothingToShow, ARotationThatCanShowNothingShowsTheNoVideoNoticeOnEveryTap) {
  {
    WithRotation(GetParam());
    StaticVariables::StoreCoins = 0;
    Fail(12);
    Run(2);
    for (int tap = 0; tap < 2; ++tap) {
      WebViewActivity::CallStatic("ShowToastMessage", {""});
      ASSERT_TRUE(Tap(FailChild("LFPage/Skip")));
      EXPECT_EQ(WebViewActivity::CurrentToast(), kNoVideo) << "tap " << tap;
      EXPECT_EQ(TestAdSystem::Showing(), nullptr);
      Run(1);
    }
    EXPECT_FALSE(Shown(lf->SkipLevelPop)) << "no video, no skip";
    EXPECT_EQ(int(StaticVariables::_iSelectedLevel), 12);
    EXPECT_TRUE(FailOpen()) << "the page stays and takes taps";
  }
}

INSTANTIATE_TEST_SUITE_P(Rotations, NothingToShow,
                         ::testing::Values(std::vector<int>{1}, std::vector<int>{1, 1}, std::vector<int>{}),
                         [](const auto& p) { return "entries_" + std::to_string(p.param.size()); });

}  // namespace fr::test
