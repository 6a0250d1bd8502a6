// The welcome page and the coins claim popup of the first scene, and the notification
// scheduler and reward page of the menu scene, as shipped.
#include <algorithm>
#include <string>

#include "MenuFixture.h"
#include "ads/AdManager.h"
#include "menus/CoinReward.h"
#include "menus/CoinsClaimPopHandler.h"
#include "menus/NotificationRewardHandlerNew.h"
#include "menus/WelcomePageHandler.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "progress/StaticVariables.h"

namespace fr::test {
namespace {

const std::string kWelcome = "WelcomeCanvas/WelcomePage";
const std::string kPopup = "RewardPopups/CoinsClaimPopup";
const std::string kChest = "RewardCanvas/NotificationRewardPage";

// A missing object or component gives a marker text, so a comparison fails with a readable message
// instead of following a null pointer.
std::string TextAt(GameObject* o) {
  Text* t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text : "<no text>";
}

// Compares the whole recorded call, letter case included, which is what tells "coins added" from
// "Coins added" in the toast checks.
bool Called(const std::string& call) {
  const auto& calls = WebViewActivity::Calls();
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Scenarios run on the shipped scenes. Rewards are checked by the stored coin balance and by what
// the two reward pages show, with Run moving time between the steps.
class RewardPages : public MenuScenario {
 protected:
  /// From the first scene into the menu, with the welcome page accepted before.
  void StartIntoMenu() {
    // Without this flag the first scene stops at the welcome page and the menu is never reached.
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    Load("FirstScene");
    Run(4.5f);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "MenuScene");
    ASSERT_NE(AdManager::instance, nullptr);
    ASSERT_NE(CoinsClaimPopHandler::instance.Get(), nullptr);
  }
  // Needs both the handler's own flag and a visible object, so a popup that is flagged open under
  // a hidden parent counts as closed. So does a missing instance.
  bool PopupOpen() const {
    CoinsClaimPopHandler* p = CoinsClaimPopHandler::instance.Get();
    return p && p->IsOpen && p->gameObject().activeInHierarchy();
  }
  bool ChestOpen() const {
    NotificationRewardHandlerNew* p = NotificationRewardHandlerNew::Instance.Get();
    return p && p->IsOpen && p->gameObject().activeInHierarchy();
  }
};

TEST_F(RewardPages, WelcomeGiftClaimedThenAcceptedPaysOnceAndGoesOnToTheMenu) {
  Load("FirstScene");
  Run(0.6f);
  ASSERT_TRUE(Shown(kWelcome));
  // Longer than the 4.5 s in which an accepted start reaches the menu, so a first scene that went
  // on by itself would show here.
  Run(5);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "FirstScene");  // nothing goes past the page

  ASSERT_TRUE(Tap(kWelcome + "/PopUp/ClaimBtn"));
  EXPECT_EQ(StaticVariables::StoreCoins, 500);
  EXPECT_FALSE(PopupOpen());  // the welcome gift has no claim popup
  // The page comes back until it is accepted, its gift button disabled.
  Run(0.6f);
  ASSERT_TRUE(Shown(kWelcome));
  EXPECT_FALSE(Find(kWelcome + "/PopUp/ClaimBtn")->GetComponent<Button>()->interactable);
  EXPECT_FALSE(Tap(kWelcome + "/PopUp/ClaimBtn"));
  // Calls the handler directly, past the disabled button: the handler itself must refuse a second
  // payment, not just the button.
  WelcomePageHandler::instance->claimBtnClick();
  EXPECT_EQ(StaticVariables::StoreCoins, 500);
  // Claiming leaves the flag unset; only accepting writes it, which is why the page came back
  // after the claim.
  EXPECT_FALSE(PlayerPrefs::HasKey("IsGotWelcomeGift"));

  ASSERT_TRUE(Tap(kWelcome + "/PopUp/AcceptBtn"));
  EXPECT_EQ(PlayerPrefs::GetString("IsGotWelcomeGift"), "true");
  EXPECT_FALSE(Shown(kWelcome));
  Run(4.5f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MenuScene");
  EXPECT_EQ(StaticVariables::StoreCoins, 500);
}

TEST_F(RewardPages, WelcomeLinksAndLeaving) {
  Load("FirstScene");
  Run(2.5f);  // the splash video plays over everything first
  ASSERT_TRUE(Tap(kWelcome + "/PopUp/TermsBtn"));
  ASSERT_TRUE(Tap(kWelcome + "/PopUp/PrivacyBtn"));
  const auto& links = Application::OpenedLinks();
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0], AdManager::instance->Termofserviceurl);
  EXPECT_EQ(links[1], AdManager::instance->Privacypolicyurl);
  EXPECT_FALSE(Application::quitRequested());
  ASSERT_TRUE(Tap(kWelcome + "/PopUp/LeaveBtn"));
  EXPECT_TRUE(Application::quitRequested());
  // Leaving is not accepting: the flag stays unset.
  EXPECT_FALSE(PlayerPrefs::HasKey("IsGotWelcomeGift"));
}

TEST_F(RewardPages, CoinRewardRoutineOpensThePopupWithTheRightLine) {
  StartIntoMenu();
  Text* desc = Find(kPopup + "/PopUp/Desc")->GetComponent<Text>();
  struct Case {
    RewardDescType desc;
    RewardType type;
    bool opens;
    const char* line;  // null: left as it was
  };
  const Case cases[] = {
      {RewardDescType::WatchVideo, RewardType::Coins, true, "Thank you for Watching!"},
      {RewardDescType::Sharing, RewardType::Coins, true, "Thank you for Sharing!"},
      {RewardDescType::Rating, RewardType::DoubleCoins, true, "Thank you for Rating!"},
      {RewardDescType::Notification, RewardType::Coins, true, ""},
      {RewardDescType::Other, RewardType::Resume, true, ""},
      {RewardDescType::WelcomeGift, RewardType::Coins, true, nullptr},
      {RewardDescType::Sharing, RewardType::WelcomeGift, false, nullptr},
      {RewardDescType::WatchVideo, RewardType::WatchVideoAgain, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.desc) * 10 + int(c.type));
    // A popup left open by the previous case would make PopupOpen true for the cases that must not
    // open it.
    CoinsClaimPopHandler::instance->Close();
    // A marker that tells "left alone" from "cleared": an empty expected line must replace it, a
    // null one must not.
    desc->text = "before";
    const int coins = StaticVariables::StoreCoins;
    AdManager::PayCoins(75, c.desc, c.type);
    // The coins are paid in each case, whether or not the popup opens.
    EXPECT_EQ(StaticVariables::StoreCoins, coins + 75);
    EXPECT_EQ(PopupOpen(), c.opens);
    // For example, Notification opens the popup and expects an empty line, while the WelcomeGift
    // description opens it and expects "before" to be still there.
    EXPECT_EQ(desc->text, c.opens && c.line ? c.line : "before");
    if (c.opens) {
      EXPECT_EQ(TextAt(Find(kPopup + "/PopUp/RewardDesc")), "Your reward 75 Coins");
    }
  }
}

TEST_F(RewardPages, SharingRewardThenTheExtraVideo) {
  struct Case {
    const char* name;
    float closeAfter;  // -1: watched to the end
    bool rewarded;
  };
  for (const Case& c : {Case{"watched", -1, true}, Case{"closed early", 1, false}}) {
    SCOPED_TRACE(c.name);
    // The test framework has already called SetUp once and will call TearDown after the body, so
    // both run more often than usual here. They must bear being repeated; in return each case
    // begins with a fresh store and world.
    SetUp();
    StartIntoMenu();
    AdManager& m = *AdManager::instance;
    m.FacebookShare(50);
    // Together with the next run this brackets the delay of the sharing reward: closed at 1.9 s,
    // open at 2.1 s.
    Run(1.9f);
    EXPECT_FALSE(PopupOpen());
    Run(0.2f);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(StaticVariables::StoreCoins, 50);
    EXPECT_EQ(TextAt(Find(kPopup + "/PopUp/Desc")), "Thank you for Sharing!");
    EXPECT_EQ(TextAt(Find(kPopup + "/PopUp/RewardDesc")), "Your reward 50 Coins");
    // The close button arrives 2.5 s after the popup.
    GameObject* close = Find(kPopup + "/PopUp/CloseBtn");
    Run(1);
    // The button is present from the start but scaled to almost nothing, so its scale is checked
    // and not its active flag.
    EXPECT_LT(close->transform().localScale.x, 0.01f);
    Run(2.2f);
    EXPECT_NEAR(close->transform().localScale.x, 1, 0.01f);

    Net::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    TestAdBehaviour& video = TestAdSystem::Behaviour("AdMob", AdKind::Rewarded);
    video.length = 2;
    // With a length of 2 s, closing after 1 s ends the video before its reward, while -1 lets it
    // play out.
    video.closeAfter = c.closeAfter;
    m.RotationVideoAdsList = {2};
    m.SetInitialAdIndex(true);
    m.RequestRewardVideo();
    // Gives the requested video time to load before the button asks for it.
    Run(1.5f);
    ASSERT_TRUE(Tap(kPopup + "/PopUp/WatchVideoBtn"));
    Run(4);
    const int extra = m.RewardToWatchAnotherVideo;
    ASSERT_GT(extra, 0);
    // The 50 coins from sharing stay in both cases; the extra amount is added only for a video
    // watched to the end.
    EXPECT_EQ(StaticVariables::StoreCoins, c.rewarded ? 50 + extra : 50);
    EXPECT_EQ(PopupOpen(), !c.rewarded);  // paid without reopening it
    // Two toasts are expected for one reward, and they differ only in the capital letter of
    // "Coins".
    EXPECT_EQ(Called("ShowToastMessage(" + std::to_string(extra) + " coins added successfully)"), c.rewarded);
    EXPECT_EQ(Called("ShowToastMessage(" + std::to_string(extra) + " Coins added successfully)"), c.rewarded);
    TearDown();
  }
}

TEST_F(RewardPages, ThePopupStaysForTheGameScene) {
  StartIntoMenu();
  CoinsClaimPopHandler* popup = CoinsClaimPopHandler::instance.Get();
  Run(1.5f);  // the play button has sprung in
  ASSERT_TRUE(Tap("MenuCanvas/MainWindow/PlayBtn"));
  ASSERT_EQ(SceneManager::ActiveSceneName(), "InGameFinal");
  // The same pointer shows that the popup was carried into the game scene and not built again
  // there.
  EXPECT_EQ(CoinsClaimPopHandler::instance.Get(), popup);
  AddCoins(30, RewardDescType::Rating, RewardType::Coins);
  EXPECT_TRUE(PopupOpen());
  EXPECT_EQ(TextAt(Find(kPopup + "/PopUp/Desc")), "Thank you for Rating!");
}

TEST_F(RewardPages, RewardNotificationOpensTheChestWhichPays1000Once) {
  // Has to be set before the menu loads, because the menu takes it while starting.
  notifications->SetOpeningNotification("Reward");
  Load("MenuScene");
  EXPECT_TRUE(Log::Contains("-------- Show Reward Popup"));
  // The chest is still closed at 0.4 s and open at 0.6 s, so it opens after a short delay and not
  // with the scene.
  Run(0.4f);
  EXPECT_FALSE(ChestOpen());
  Run(0.2f);
  ASSERT_TRUE(ChestOpen());
  Run(0.6f);
  EXPECT_TRUE(Shown(kChest + "/HelpHand"));

  // The chest page's backdrop keeps the menu's play button from being pressed through it.
  Tap("MenuCanvas/MainWindow/PlayBtn");
  // Two frames let a scene change begun by the tap take effect, so the check below would notice
  // it.
  engine->RunFrames(2, kFrame);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MenuScene");

  ASSERT_TRUE(Tap(kChest + "/ClaimBtn"));
  EXPECT_FALSE(Shown(kChest + "/HelpHand"));
  // Goes past the button to the handler; the final balance of 1000 instead of 2000 shows that the
  // second claim was ignored.
  NotificationRewardHandlerNew::Instance->ClaimClick();  // a second tap as the button shrinks
  Run(1);
  EXPECT_TRUE(Shown(kChest + "/CoinBonus"));
  EXPECT_EQ(TextAt(Find(kChest + "/CoinBonus/Amount")), "+1000");
  // The balance changes only after the bonus animation: still 0 at 2.3 s after the tap, 1000 at
  // 2.6 s.
  Run(1.3f);
  EXPECT_EQ(StaticVariables::StoreCoins, 0);
  Run(0.3f);
  EXPECT_EQ(StaticVariables::StoreCoins, 1000);
  EXPECT_EQ(TextAt(Find(kChest + "/Coins/CoinsCount")), "1000");
  EXPECT_FALSE(Shown(kChest + "/CoinBonus"));
  Run(0.5f);
  ASSERT_TRUE(Tap(kChest + "/ContinueBtn"));
  EXPECT_FALSE(ChestOpen());
  // Leaves time for a late second payment to show itself before the balance is checked again.
  Run(3);
  EXPECT_EQ(StaticVariables::StoreCoins, 1000);

  // The notification opened this launch once: the menu coming again does not pay again.
  SceneManager::LoadSceneNow("MenuScene");
  Run(1);
  EXPECT_FALSE(ChestOpen());
}

TEST_F(RewardPages, GeneralNotificationOrAPlainStartOpensNoChest) {
  struct Case {
    const char* opening;  // null: not opened from a notification
    bool noRewardLine;
  };
  for (const Case& c : {Case{"General", true}, Case{nullptr, false}}) {
    SCOPED_TRACE(c.opening ? c.opening : "plain start");
    SetUp();
    if (c.opening) notifications->SetOpeningNotification(c.opening);
    Load("MenuScene");
    Run(2);
    EXPECT_FALSE(ChestOpen());
    // The "no reward" line belongs to a launch from a notification with other data; a plain start
    // must not log it.
    EXPECT_EQ(Log::Contains("------ No Reward For this Notification"), c.noRewardLine);
    EXPECT_FALSE(Log::Contains("Show Reward Popup"));
    EXPECT_EQ(StaticVariables::StoreCoins, 0);
    TearDown();
  }
}

TEST_F(RewardPages, EachStartPlansEverySlotOnceCountedFromThatStart) {
  Load("MenuScene");
  auto pending = notifications->Pending();
  // The slots lie at days 1, 3 and 7, then every second day from day 9 (216 hours) to day 29 (696
  // hours).
  const std::vector<int> hours{24, 72, 168, 216, 264, 312, 360, 408, 456, 504, 552, 600, 648, 696};
  ASSERT_EQ(pending.size(), hours.size());
  for (size_t i = 0; i < pending.size(); ++i) {
    SCOPED_TRACE(i);
    const LocalNotification& n = pending[i].notification;
    // Pending comes back soonest first, so index i is also slot i. Slot 2, for example, is due 168
    // * 3600 = 604,800 seconds after the start.
    EXPECT_EQ(pending[i].dueUnixSeconds, kNow + int64_t(hours[i]) * 3600);
    EXPECT_EQ(n.delaySeconds, int64_t(hours[i]) * 3600);
    // Only the first two slots, at 24 and 72 hours, lead to the chest when opened.
    EXPECT_EQ(n.callbackData, i < 2 ? "Reward" : "General");
    EXPECT_EQ(n.title, "Flockrun");
    // Checked first, so that reading the first character is valid and there is text after the
    // leading space.
    ASSERT_GT(n.message.size(), 1u);
    EXPECT_EQ(n.message[0], ' ');
    EXPECT_EQ(n.ticker, "Ticker");
    EXPECT_EQ(n.vibrationPattern, std::vector<int>(6, 500));
    EXPECT_EQ(n.lightColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(n.smallIconColor, (Color{0, 0.5f, 0, 1}));
    EXPECT_EQ(n.executeMode, NotificationExecuteMode::Inexact);
    EXPECT_EQ(n.importance, NotificationImportance::Max);
    EXPECT_EQ(n.largeIcon, "app_icon");
    EXPECT_GE(n.id, 0);
    EXPECT_LE(n.id, 2147483646);
  }
  // Every slot has its own text.
  for (size_t i = 1; i < pending.size(); ++i)
    EXPECT_NE(pending[i].notification.message, pending[0].notification.message);

  // The next start a day later cancels and re-plans from then.
  now = kNow + 86400;
  SceneManager::LoadSceneNow("MenuScene");
  pending = notifications->Pending();
  // Still 14 plans and not 28: the new start removed the old ones before adding its own.
  ASSERT_EQ(pending.size(), hours.size());
  EXPECT_EQ(pending.front().dueUnixSeconds, now + 24 * 3600);

  // "Stopnotification" 1: nothing is cancelled or planned.
  PlayerPrefs::SetInt("Stopnotification", 1);
  now = kNow + 5 * 86400;
  SceneManager::LoadSceneNow("MenuScene");
  pending = notifications->Pending();
  ASSERT_EQ(pending.size(), hours.size());
  // The plans are those of the second start, first due two days after kNow. The clock is already
  // at day five, so overdue entries stay listed too.
  EXPECT_EQ(pending.front().dueUnixSeconds, kNow + 86400 + 24 * 3600);
}

}  // namespace
}  // namespace fr::test
