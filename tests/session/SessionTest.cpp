// The whole game played headless from the first scene: the welcome page, the menu, levels with
// the autopilot and the pages after them, all pressed where they are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ads/AdManager.h"
#include "ads/MenuAdPageHandler.h"
#include "level/GameManager.h"
#include "level/LevelCompleteHandler.h"
#include "menus/MagicBoxHandler.h"
#include "menus/MenuFixture.h"
#include "menus/NotificationRewardHandlerNew.h"
#include "menus/WelcomePageHandler.h"
#include "platform/content/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "play/SessionRunner.h"
#include "progress/StaticVariables.h"

namespace fr::test {
namespace {

class Session : public MenuScenario {
 protected:
  SessionRunner::Options Quiet(int untilLevel) {
    SessionRunner::Options o;
    o.untilLevel = untilLevel;
    o.print = [this](const std::string& line) { lines.push_back(line); };
    return o;
  }
  /// Steps the session to its end, calling `each` before every step.
  template <class F>
  SessionRunner::Result RunWith(SessionRunner& s, F each) {
    EXPECT_EQ(s.Begin(), "");
    for (int guard = 0; guard < 2'000'000; ++guard) {
      each(s);
      if (!s.Step()) break;
    }
    return s.result();
  }
  static int Count(const std::vector<std::string>& v, const std::string& line) {
    return int(std::count(v.begin(), v.end(), line));
  }
  /// Coins the complete pages paid: 25 per course coin of every completed level.
  static int CoursePay(const SessionRunner::Result& r) {
    int coins = 0;
    for (const LevelRunResult& l : r.levels)
      if (l.outcome == LevelOutcome::Complete) coins += l.coins * LevelCompleteHandler::CoinValue;
    return coins;
  }

  /// Coins the shop took: the prices on the session's purchase lines.
  static int Spent(const SessionRunner::Result& r) {
    int coins = 0;
    for (const std::string& l : r.pages)
      if (const size_t at = l.find(" price="); l.rfind("page=shop action=buy ", 0) == 0 && at != std::string::npos)
        coins += std::stoi(l.substr(at + 7));
    return coins;
  }

  std::vector<std::string> lines;
  int drawsInSet = 0;
};

TEST_F(Session, FreshStoreWelcomeMenuAndLevelsInOrderLeaveTheProgressThePagesPaid) {
  SessionRunner session(*engine, Quiet(3));
  const SessionRunner::Result r = session.Run();
  ASSERT_EQ(r.error, "");
  ASSERT_TRUE(r.reachedGoal) << r.stopped;
  EXPECT_EQ(r.stopped, "session: played to level 3; level 4 is next");

  // Start-up: the gift once, then accepted, then Play on the menu's start page.
  ASSERT_GE(r.pages.size(), 3u);
  EXPECT_EQ(r.pages[0], "page=welcome action=claim");
  EXPECT_EQ(r.pages[1], "page=welcome action=accept");
  EXPECT_EQ(r.pages[2], "page=menu action=play");
  EXPECT_EQ(Count(r.pages, "page=welcome action=claim"), 1);
  EXPECT_EQ(Count(r.pages, "page=menu action=play"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("IsGotWelcomeGift"), "true");

  // Levels: each one again after a fail, the next after a complete page (or a skip).
  ASSERT_FALSE(r.levels.empty());
  EXPECT_EQ(r.levels.front().level, 1);
  for (size_t i = 1; i < r.levels.size(); ++i) {
    const LevelRunResult& before = r.levels[i - 1];
    const LevelRunResult& now = r.levels[i];
    if (before.outcome == LevelOutcome::Complete)
      EXPECT_EQ(now.level, before.level + 1) << now.Line();
    else
      EXPECT_TRUE(now.level == before.level || now.level == before.level + 1) << now.Line();
    EXPECT_NE(now.outcome, LevelOutcome::Timeout) << now.Line();
  }
  EXPECT_EQ(r.levels.back().level, 3);  // passed by its complete page or skipped after a loss
  EXPECT_EQ(Count(r.pages, "page=complete action=next"),
            int(std::count_if(r.levels.begin(), r.levels.end(),
                              [](const LevelRunResult& l) { return l.outcome == LevelOutcome::Complete; })));
  EXPECT_EQ(lines.front(), "page=welcome action=claim");
  EXPECT_EQ(Count(lines, r.levels.back().Line()), 1);

  // The saved progress: the level advanced past 3, the balance is the gift plus what the
  // complete pages paid, the stars went into the chest count, and the showroom's own keys hold
  // the defaults it wrote.
  EXPECT_EQ(StaticVariables::_iUnlockedLevel, 4);
  EXPECT_EQ(StaticVariables::_iSelectedLevel, 4);
  ASSERT_NE(AdManager::instance, nullptr);
  EXPECT_EQ(StaticVariables::StoreCoins, AdManager::instance->WelcomeGiftReward + CoursePay(r) - Spent(r));
  EXPECT_EQ(PlayerPrefs::GetInt("STORECOINS"), StaticVariables::StoreCoins);
  int stars = 0;
  for (const LevelRunResult& l : r.levels)
    if (l.outcome == LevelOutcome::Complete) stars += l.stars;
  EXPECT_EQ(StaticVariables::_iStarsCollected, stars);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelProgression"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 0);
  EXPECT_EQ(TestAdSystem::Showing(), nullptr);
}

TEST_F(Session, LostLevelIsRetriedThenSkippedForAVideoTheSessionCloses) {
  // The crowd is blown away as soon as level 1 is under way, twice; level 2 runs.
  int blown = 0;
  const GameManager* blownIn = nullptr;
  SessionRunner session(*engine, Quiet(2));
  const SessionRunner::Result r = RunWith(session, [&](SessionRunner& s) {
    GameManager* gm = GameManager::Instance.Get();
    if (blown < 2 && gm && gm != blownIn && gm->gameStarted && !gm->gameEnded && s.CurrentPage() == "level") {
      blownIn = gm;
      ++blown;
      gm->ExplodeAllPlayer();
    }
  });
  ASSERT_TRUE(r.reachedGoal) << r.stopped;
  ASSERT_GE(r.levels.size(), 3u);
  EXPECT_EQ(r.levels[0].level, 1);
  EXPECT_EQ(r.levels[0].outcome, LevelOutcome::Fail);
  EXPECT_EQ(r.levels[1].level, 1);  // Retry: the same level again
  EXPECT_EQ(r.levels[1].outcome, LevelOutcome::Fail);
  EXPECT_EQ(r.levels[2].level, 2);  // Skip: the next level, after the video
  EXPECT_EQ(Count(r.pages, "page=fail action=retry"), 1);
  EXPECT_GE(Count(r.pages, "page=fail action=skip"), 1);
  const auto video = std::find_if(r.pages.begin(), r.pages.end(),
                                  [](const std::string& l) { return l.rfind("ad=rewarded network=", 0) == 0; });
  ASSERT_NE(video, r.pages.end());
  EXPECT_TRUE(video->ends_with(" action=close")) << *video;
  EXPECT_EQ(TestAdSystem::Showing(), nullptr);
  // The fail pages paid nothing; the skip moved the level on once, and level 2's Next once more.
  EXPECT_EQ(StaticVariables::_iSelectedLevel, r.levels.back().level + 1);
  EXPECT_EQ(StaticVariables::StoreCoins, AdManager::instance->WelcomeGiftReward + CoursePay(r) - Spent(r));
}

TEST_F(Session, PageThatNeverOffersItsControlStopsTheSessionNamingIt) {
  struct Case {
    const char* page;
    const char* scene;
    // Takes the page's control away (or its effect) while the page shows.
    std::function<void()> hide;
    const char* ending;
  };
  const Case cases[] = {
      {"welcome", "FirstScene",
       [] {
         if (WelcomePageHandler* w = WelcomePageHandler::instance.Get(); w && w->IsShowing())
           for (Button* b : w->gameObject().GetComponentsInChildren<Button>()) b->interactable = false;
       },
       "with nothing to press"},
      {"complete", "InGameFinal",
       [] {
         if (LevelCompleteHandler* c = LevelCompleteHandler::Instance.Get(); c && c->IsOpen && c->NextBtn)
           c->NextBtn->interactable = false;
       },
       "with nothing to press"},
      {"complete", "InGameFinal",
       [] {
         if (LevelCompleteHandler* c = LevelCompleteHandler::Instance.Get(); c && c->IsOpen && c->NextBtn)
           c->NextBtn->onClick.clear();  // Next is drawn and takes taps, but leads nowhere
       },
       " presses changed nothing)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + c.ending);
    TearDown();
    SetUp();
    lines.clear();
    SessionRunner::Options o = Quiet(5);
    o.pageBudget = 20;
    SessionRunner session(*engine, o);
    const SessionRunner::Result r = RunWith(session, [&](SessionRunner&) { c.hide(); });
    EXPECT_FALSE(r.reachedGoal);
    const std::string start =
        std::string("session: stuck on the ") + c.page + " page in scene '" + c.scene + "' after 20 s ";
    EXPECT_TRUE(r.stopped.starts_with(start) && r.stopped.ends_with(c.ending)) << r.stopped;
    EXPECT_EQ(lines.back(), r.stopped);
    // It gave up within the budget of that page, not at some later limit.
    EXPECT_LT(r.frames, long((20 + 400) * 60));
  }
}

TEST_F(Session, RateAndSharePromptsAfterLevelsAreAnsweredAndPaid) {
  // Online, with the rate prompt due before level 1's complete page and the share prompt after
  // its Next.
  Net::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  AdManager::OverrideConfigServer("http://127.0.0.1:9/");  // refused at once: the defaults stay
  SessionRunner session(*engine, Quiet(2));
  bool configured = false;
  const SessionRunner::Result r = RunWith(session, [&](SessionRunner&) {
    if (AdManager* ads = AdManager::instance.Get(); ads && !configured) {
      configured = true;
      ads->RatingPopInLevels = {1};
      ads->SharingPopInLevels = {1};
      ads->RateCoins = 300;
      ads->ShareCoins = 200;
    }
  });
  AdManager::OverrideConfigServer("");
  ASSERT_TRUE(r.reachedGoal) << r.stopped;
  EXPECT_EQ(Count(r.pages, "page=rate action=stars"), 1);
  EXPECT_EQ(Count(r.pages, "page=rate action=rate stars=5"), 1);
  EXPECT_EQ(Count(r.pages, "page=share action=share"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("IsRated"), "true");
  EXPECT_EQ(PlayerPrefs::GetString("IsFBShared"), "true");
  // Both rewards came with the coins claim popup, which the session closed.
  EXPECT_EQ(Count(r.pages, "page=coins-claim action=close"), 2);
  EXPECT_EQ(StaticVariables::StoreCoins, AdManager::instance->WelcomeGiftReward + 300 + 200 + CoursePay(r) - Spent(r));
}

TEST_F(Session, FullChestOpensTheMagicBoxAndTheBalanceBuysACharacter) {
  // A player with coins for the second character and a full chest reaches level 1's end.
  StaticVariables::StoreCoins = 2500;
  StaticVariables::_iStarsCollected = 18;
  StaticVariables::_iStarsPrevCollected = 18;
  // What the box showed, tap by tap: coins (50 per step) or stars.
  int shownCoins = 0, shownStars = 0, draws = 0;
  SessionRunner session(*engine, Quiet(1));
  const SessionRunner::Result r = RunWith(session, [&](SessionRunner&) {
    MagicBoxHandler* box = MagicBoxHandler::Instance.Get();
    if (!box || box->RecievedGiftCount == 0 || box->RecievedGiftCount == drawsInSet) {
      if (box && box->RecievedGiftCount == 0) drawsInSet = 0;
      return;
    }
    drawsInSet = box->RecievedGiftCount;
    ++draws;
    const bool coins = box->BonusObj.Get() == box->BonusTypes[0].Get();
    (coins ? shownCoins : shownStars) += coins ? MagicBoxHandler::CoinsPerStep * box->BonusCount : box->BonusCount;
  });
  ASSERT_TRUE(r.reachedGoal) << r.stopped;
  ASSERT_EQ(r.levels.size(), 1u);
  ASSERT_EQ(r.levels[0].outcome, LevelOutcome::Complete);
  // Three taps, one refill for a video, three more taps, then no thanks; then the shop and Next.
  EXPECT_EQ(Count(r.pages, "page=magic-box action=tap"), 6);
  EXPECT_GE(Count(r.pages, "page=magic-box action=refill"), 1);
  EXPECT_EQ(Count(r.pages, "page=magic-box action=no-thanks"), 1);
  EXPECT_EQ(draws, 6);
  EXPECT_EQ(Count(r.pages, "page=shop action=buy character=2 price=2000"), 1);
  const auto buy = std::find(r.pages.begin(), r.pages.end(), "page=shop action=buy character=2 price=2000");
  const auto next = std::find(r.pages.begin(), r.pages.end(), "page=complete action=next");
  const auto noThanks = std::find(r.pages.begin(), r.pages.end(), "page=magic-box action=no-thanks");
  EXPECT_LT(noThanks, buy);
  EXPECT_LT(buy, next);

  // The store holds what the pages showed: the gift, the box's coins, the course coins, less
  // the price; the chest's 18 stars and the refill's 18 spent on six taps, plus the star draws.
  EXPECT_EQ(StaticVariables::StoreCoins,
            2500 + AdManager::instance->WelcomeGiftReward + shownCoins + CoursePay(r) - 2000);
  EXPECT_EQ(StaticVariables::_iStarsCollected, 18 + r.levels[0].stars + 18 - 6 * 6 + shownStars);
  EXPECT_TRUE(StaticVariables::IsPlayerUnlocked(2));
  EXPECT_EQ(StaticVariables::_iSelectedPlayer, 2);
}

TEST_F(Session, MenuAdOpenOverTheMenuIsClosedOrPassedByAndThePlayGoesOn) {
  bool opened = false;
  SessionRunner session(*engine, Quiet(1));
  const SessionRunner::Result r = RunWith(session, [&](SessionRunner& s) {
    if (!opened && MenuAdPageHandler::instance && s.CurrentPage() == "menu") {
      opened = true;
      MenuAdPageHandler::instance->Open();
    }
  });
  ASSERT_TRUE(opened);
  ASSERT_TRUE(r.reachedGoal) << r.stopped;
  // Drawn, the page is closed with its close control; on no canvas, a player never sees it.
  const int closed = Count(r.pages, "page=menu ad action=close");
  const int passed = Count(r.pages, "page=menu ad action=none (open but not drawn on any canvas)");
  EXPECT_EQ(closed + passed, 1);
  EXPECT_EQ(Count(r.pages, "page=menu action=play"), 1);
}

TEST_F(Session, TenthLevelOffersTheNextCharacterAndTheSessionTakesIt) {
  // A player who has come as far as level 10 with every character but the first locked.
  StaticVariables::_iUnlockedLevel = 10;
  StaticVariables::_iSelectedLevel = 10;
  SessionRunner session(*engine, Quiet(10));
  const SessionRunner::Result r = session.Run();
  ASSERT_TRUE(r.reachedGoal) << r.stopped;
  ASSERT_FALSE(r.levels.empty());
  EXPECT_EQ(r.levels.front().level, 10);
  ASSERT_EQ(r.levels.back().outcome, LevelOutcome::Complete) << r.levels.back().Line();
  // Claimed for a video, which the session watched to its end and closed.
  EXPECT_GE(Count(r.pages, "page=new-character action=claim character=1"), 1);
  const auto claim = std::find(r.pages.begin(), r.pages.end(), "page=new-character action=claim character=1");
  EXPECT_TRUE(std::any_of(claim, r.pages.end(), [](const std::string& l) { return l.rfind("ad=rewarded ", 0) == 0; }));
  EXPECT_TRUE(StaticVariables::IsPlayerUnlocked(1));
  EXPECT_EQ(StaticVariables::_iSelectedPlayer, 1);
  EXPECT_FALSE(StaticVariables::IsPlayerUnlocked(2));
  EXPECT_EQ(StaticVariables::_iSelectedLevel, 11);
}

TEST_F(Session, LastLevelEndsTheSessionOnceItIsPassed) {
  StaticVariables::_iUnlockedLevel = StaticVariables::TotalLevels;
  StaticVariables::_iSelectedLevel = StaticVariables::TotalLevels;
  SessionRunner session(*engine, Quiet(StaticVariables::TotalLevels));
  const SessionRunner::Result r = session.Run();
  ASSERT_TRUE(r.reachedGoal) << r.stopped;
  EXPECT_EQ(r.stopped, "session: played to level 65");
  ASSERT_FALSE(r.levels.empty());
  for (const LevelRunResult& l : r.levels) EXPECT_EQ(l.level, 65);
  EXPECT_EQ(StaticVariables::_iSelectedLevel, 65);  // the advance stops at the last level
}

// Before its entrance the chest's claim button is scaled away: not drawn, it takes no tap. A
// claim that comes then anyway (called by its operation) keeps the button away: the entrance
// still waiting to run must not bring it back over the page.
TEST_F(Session, ChestClaimButtonBeforeItsEntranceTakesNoTapAndAClaimThenKeepsItAway) {
  notifications->SetOpeningNotification("Reward");
  Load("MenuScene");
  Run(0.6f);  // the page opened at 0.5 s; its claim button grows in from 1.0 s to 1.4 s
  const std::string claim = "RewardCanvas/NotificationRewardPage/ClaimBtn";
  GameObject* button = Find(claim);
  ASSERT_NE(button, nullptr);
  ASSERT_FLOAT_EQ(button->transform().localScale.x, 0);
  EXPECT_FALSE(Tap(claim));
  NotificationRewardHandlerNew::Instance->ClaimClick();
  Run(3);
  EXPECT_FLOAT_EQ(button->transform().localScale.x, 0);
  EXPECT_FALSE(Tap(claim));
  EXPECT_TRUE(Shown("RewardCanvas/NotificationRewardPage/ContinueBtn"));
  EXPECT_EQ(StaticVariables::StoreCoins, 1000);
}

TEST_F(Session, RewardNotificationChestIsClaimedAndLeftBeforePlay) {
  notifications->SetOpeningNotification("Reward");
  SessionRunner session(*engine, Quiet(1));
  const SessionRunner::Result r = session.Run();
  ASSERT_TRUE(r.reachedGoal) << r.stopped;
  const auto claim = std::find(r.pages.begin(), r.pages.end(), "page=notification-reward action=claim");
  const auto leave = std::find(r.pages.begin(), r.pages.end(), "page=notification-reward action=continue");
  const auto play = std::find(r.pages.begin(), r.pages.end(), "page=menu action=play");
  EXPECT_EQ(Count(r.pages, "page=notification-reward action=claim"), 1);
  EXPECT_LT(claim, leave);
  EXPECT_LT(leave, play);
  // The chest's 1000 coins buy the first character on level 1's complete page.
  EXPECT_EQ(Count(r.pages, "page=shop action=buy character=1 price=1000"), 1);
  EXPECT_TRUE(StaticVariables::IsPlayerUnlocked(1));
  EXPECT_EQ(StaticVariables::StoreCoins, AdManager::instance->WelcomeGiftReward + 1000 + CoursePay(r) - Spent(r));
}

// The desktop test ad is drawn above every page: the tap on its close control closes it and
// reaches no button of the page below.
TEST_F(Session, TestAdTakesTheTapOnItsCloseControl) {
  TestAdSystem::SetInteractive(true);
  GameObject* page = engine->CreateObject("Page");
  page->AddComponent<Canvas>();
  GameObject* opened = engine->CreateObject("Opened");
  opened->SetActive(false);
  GameObject* corner = engine->CreateObject("Corner", page);
  corner->transform().localPosition = Vec3(440, 860, 0);  // under the ad's close control
  corner->AddComponent<Image>()->size = Vec2(300, 300);
  corner->AddComponent<Button>()->showOnClick = {Ref<GameObject>(opened)};
  engine->RunFrames(1, kFrame);

  auto tap = [&] {
    InputInjector& in = engine->GetSystem<InputSystem>()->injector();
    in.PressPointer({980, 1820});
    engine->RunFrames(2, kFrame);
    in.ReleasePointer({980, 1820});
    engine->RunFrames(2, kFrame);
  };
  {
    TestAdSlot ad("AdMob", AdKind::Interstitial, "unit");
    bool closed = false;
    ad.onClosed = [&](bool) { closed = true; };
    ad.Load();
    Run(1);
    ASSERT_TRUE(ad.Show());
    Run(TestAdSystem::Behaviour("AdMob", AdKind::Interstitial).closeDelay + 0.1f);
    ASSERT_TRUE(ad.closeControlShown());
    tap();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(opened->activeSelf());
  }
  tap();  // with no ad on screen the same tap reaches the page
  EXPECT_TRUE(opened->activeSelf());
  TestAdSystem::SetInteractive(false);
}

TEST_F(Session, ALongSessionKeepsTheCourseTemplateOfNoLevelItHasLeft) {
  // Each level's course is built once from its template; a session that kept every template
  // grew by one course per level played.
  SessionRunner session(*engine, Quiet(3));
  std::vector<int> cachedWhilePlaying;
  const SessionRunner::Result r = RunWith(session, [&](SessionRunner&) {
    int cached = 0;
    for (int n = 1; n <= 3; ++n) cached += Resources::IsCached("New levels/Level_" + std::to_string(n));
    if (cachedWhilePlaying.empty() || cachedWhilePlaying.back() != cached) cachedWhilePlaying.push_back(cached);
  });
  ASSERT_TRUE(r.reachedGoal) << r.stopped;
  ASSERT_EQ(r.levels.size(), 3u);
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Resources::IsCached("New levels/Level_" + std::to_string(n))) << n;
  EXPECT_EQ(*std::max_element(cachedWhilePlaying.begin(), cachedWhilePlaying.end()), 0);
}

}  // namespace
}  // namespace fr::test
