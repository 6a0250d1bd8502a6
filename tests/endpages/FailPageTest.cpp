// The level-fail page on the real game scene: its panels, skipping a level for a rewarded video
// (with and without the ad manager), retry, and the video button's coins.
#include "EndPageScenario.h"

namespace fr::test {
namespace {

// Loses a level by ending it one player short of the target, then checks the page's panels, its
// buttons and what is stored afterwards. Fail does this and leaves lf on the open page; the
// opening test plays it out itself so that it can add pickups. Ads, when wanted, are set up before
// the level loads. Tests that leave the page take a Ref to the level controller before the tap and
// wait for it to be replaced.
class FailPage : public EndPageScenario {
 protected:
  GameObject* PageChild(std::string_view path) const {
    Transform* t = lf->gameObject().transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
};

TEST_F(FailPage, OpensWithItsPanelsGrowingInAndPaysNothingForTheLostLevel) {
  StaticVariables::StoreCoins = 40;
  StaticVariables::_iStarsCollected = 7;
  Load(9, false);
  Start();
  // Pickups are planted so that the checks at the end mean something: neither the 5 coins nor the
  // 2 stars may reach the stored 40 and 7.
  gm->CollectedCoinsCount = 5;
  gm->CollectedStarsCount = 2;
  gm->PlayersCollectedCount = gm->CurrentTarget() - 1;
  gm->EndGame(Lead());
  RunUntil([&] { return FailOpen(); }, 2);
  ASSERT_TRUE(FailOpen());
  lf = LevelFailHandler::Instance.Get();
  EXPECT_TRUE(Shown(lf->LFObj));
  EXPECT_FALSE(Shown(lf->SkipLevelPop));
  EXPECT_FALSE(CompleteOpen());
  EXPECT_EQ(TextOf(lf->T_CoinsCount), "40");
  const float opened = lf->OpenedAt;
  // RunToPage reads the complete page's clock, so the fail page needs its own version, counting
  // from its own opening.
  auto runTo = [&](float t) {
    while (Time::time - opened < t) engine.Frame(kFrame);
  };
  runTo(0.95f);
  EXPECT_EQ(lf->WatchNGetBtn->transform().localScale.x, 0);
  runTo(1.25f);
  EXPECT_GT(lf->WatchNGetBtn->transform().localScale.x, 0) << "the video button grows in from 1 s";
  // At 1.25 s the video button is already growing, but the balance, which starts at 1.3 s, must
  // still be at scale 0.
  EXPECT_EQ(lf->CoinsObj->transform().localScale.x, 0);
  runTo(1.6f);
  EXPECT_GT(lf->CoinsObj->transform().localScale.x, 0) << "the balance grows in from 1.3 s";
  runTo(3);
  EXPECT_NEAR(lf->CoinsObj->transform().localScale.x, 1, 1e-4);
  EXPECT_EQ(int(StaticVariables::StoreCoins), 40) << "coins picked up in a lost level are lost";
  EXPECT_EQ(int(StaticVariables::_iStarsCollected), 7);
}

struct SkipCase {
  const char* name;
  int level;
  bool withAds;
  float closeAfter;  // the player closes the video after this long; below 0: watched
  // The level expected after the skip. It equals the level played on 65, the last one, and when
  // there is no ad manager.
  int next;
};

class Skip : public FailPage, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(Skip, SkipPlaysTheNextLevelAfterTheVideoAndATwoSecondNotice) {
  const SkipCase& c = GetParam();
  if (c.withAds) WithAds(c.closeAfter, 1);
  Fail(c.level);
  // Gives the panels time to grow in, since Tap refuses a button that is not topmost at its
  // centre.
  Run(1.5f);
  const Ref<GameManager> scene = GameManager::Instance;
  ASSERT_TRUE(Tap(PageChild("LFPage/Skip")));
  RunUntil([&] { return Shown(lf->SkipLevelPop); }, 4);
  ASSERT_TRUE(Shown(lf->SkipLevelPop)) << "the notice after the video (or at once without one)";
  const float notice = Time::time;
  // The next level is selected as soon as the notice shows, before the new scene loads. A second
  // tap could therefore push 13 on to 14, which the checks after the reload rule out.
  EXPECT_EQ(int(StaticVariables::_iSelectedLevel), c.next);
  // A second tap during the notice moves on no further.
  Tap(PageChild("LFPage/Skip"));
  ASSERT_NE(RunUntilReloaded(scene, 4), nullptr) << "the page never hangs";
  // RunUntilReloaded runs two more frames once the new scene is there, so the tolerance is three
  // frames.
  EXPECT_NEAR(Time::time - notice, 2.0f, 3 * kFrame);
  EXPECT_EQ(gm->CurrentLevel, c.next);
  EXPECT_EQ(int(StaticVariables::_iUnlockedLevel), c.next);
}

// Closing the video early still skips the level, unlike the coin button, which pays only for a
// watched video.
INSTANTIATE_TEST_SUITE_P(Cases, Skip,
                         ::testing::Values(SkipCase{"level12_watched", 12, true, -1, 13},
                                           SkipCase{"level12_closed_early", 12, true, 0.3f, 13},
                                           SkipCase{"level65_watched", 65, true, -1, 65},
                                           SkipCase{"no_ad_manager_replays_the_level", 12, false, -1, 12}),
                         [](const auto& p) { return std::string(p.param.name); });

struct FailVideoCase {
  const char* name;
  bool withAds;
  float closeAfter;
  int paid;
};

class FailVideo : public FailPage, public ::testing::WithParamInterface<FailVideoCase> {};

TEST_P(FailVideo, TheVideoButtonPaysAThousandOnlyForAWatchedVideo) {
  const FailVideoCase& c = GetParam();
  if (c.withAds) WithAds(c.closeAfter, 1);
  // A balance other than zero shows that the reward is added and not written over it: 10 becomes
  // 1010, or stays 10 when the video is closed early.
  StaticVariables::StoreCoins = 10;
  Fail(14);
  Run(2);
  ASSERT_TRUE(Tap(lf->WatchNGetBtn));
  if (c.withAds) {
    EXPECT_NE(TestAdSystem::Showing(), nullptr) << "a video is on screen";
  }
  Run(3);
  EXPECT_EQ(int(StaticVariables::StoreCoins), 10 + c.paid);
  EXPECT_EQ(TextOf(lf->T_CoinsCount), std::to_string(10 + c.paid));
  EXPECT_TRUE(FailOpen()) << "the page stays";
  // The coin video must not act as a skip, so the selected level stays at 14.
  EXPECT_EQ(int(StaticVariables::_iSelectedLevel), 14);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailVideo,
                         ::testing::Values(FailVideoCase{"no_ad_manager_pays_at_once", false, -1, 1000},
                                           FailVideoCase{"watched", true, -1, 1000},
                                           FailVideoCase{"closed_early", true, 0.3f, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FailPage, WithNoVideoToShowSkipWaitsAndRetryStillWorks) {
  WithAds();
  // Must follow WithAds, which resets the ad behaviours and would undo this setting.
  TestAdSystem::Behaviour("AdMob", AdKind::Rewarded).fill = false;
  Fail(12);
  Run(1.5f);
  ASSERT_TRUE(Tap(PageChild("LFPage/Skip")));
  Run(3);
  EXPECT_FALSE(Shown(lf->SkipLevelPop)) << "no video, no skip";
  EXPECT_EQ(int(StaticVariables::_iSelectedLevel), 12);
  // Taken only after the wait, which also shows that the failed skip has left the same scene
  // running for Retry to replace.
  const Ref<GameManager> scene = GameManager::Instance;
  ASSERT_TRUE(Tap(PageChild("LFPage/Retry"))) << "the page still takes taps";
  ASSERT_NE(RunUntilReloaded(scene, 1), nullptr);
  EXPECT_EQ(gm->CurrentLevel, 12);
}

TEST_F(FailPage, RetryKeepsTheLevel) {
  WithAds();
  Fail(17);
  Run(1);
  const Ref<GameManager> scene = GameManager::Instance;
  ASSERT_TRUE(Tap(PageChild("LFPage/Retry")));
  ASSERT_NE(RunUntilReloaded(scene, 1), nullptr);
  EXPECT_EQ(gm->CurrentLevel, 17);
  EXPECT_EQ(int(StaticVariables::_iSelectedLevel), 17);
}

}  // namespace
}  // namespace fr::test
