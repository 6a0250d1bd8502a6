// The rate, share, like and exit prompts as the content builds them (content/resources/UI),
// driven through their buttons, the ad manager's calls and the back key.
#include <array>

#include "PromptWorld.h"
#include "menus/ExitPopHandler.h"
#include "menus/RateBtnHandler.h"
#include "menus/ReviewManagerHandler.h"
#include "menus/SharePopHandler.h"
#include "platform/net/Net.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "progress/SettingsPageHandler.h"

namespace fr {
namespace {

using test::PromptWorld;

// Places the prompt prefabs in a prompt world, drives them through buttons, ad manager calls and
// the back key, and checks what is shown, stored, opened and paid. A rate or share prompt due
// after a level opens about a second after the report; its button closes it and stores a key at
// once, and the coins follow about two seconds later. Seconds counts frames, so tests step to
// either side of such a delay and can go on while the time scale is 0. Objects are found by their
// path in the prefab, so renaming one there breaks the lookups here.
const std::string kStore = "market://details?id=com.norvik.flockrun";

class PromptPrefabs : public PromptWorld {};

TEST_F(PromptPrefabs, EveryOneLoadsAndRunsWithoutErrors) {
  for (const char* name : {"RatePopUp", "ReviewManager", "SharePopUp", "ExitPopUp", "RateButton", "LikeButton"})
    ASSERT_NE(Place(name), nullptr) << name;
  // Three seconds give slides and delayed steps time to run, so an error they log is caught as
  // well as one from loading.
  Seconds(3);
  for (const LogLine& line : Log::Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// Holds the rate prompt together with the review manager it can hand over to. The prompt is
// fetched through its static instance after Place has run a frame, so the instance has to stay
// registered although the prompt has already hidden itself.
class RatePrompt : public test::PromptWorld {
 protected:
  void SetUp() override {
    Place("ReviewManager");
    root = Place("RatePopUp");
    ASSERT_NE(root, nullptr);
    prompt = RatePopHandler::instance.Get();
    ASSERT_NE(prompt, nullptr);
  }
  GameObject& Pop() { return *root; }
  GameObject& Panel() { return At(root, "PopUp"); }
  // Stars are named from 1 and the array counts from 0, so out[3] is the fill of Star4.
  std::array<bool, 5> Lit() {
    std::array<bool, 5> out{};
    for (int i = 0; i < 5; ++i)
      out[size_t(i)] = At(root, "PopUp/Stars/Star" + std::to_string(i + 1) + "/Fill").activeSelf();
    return out;
  }
  void Star(int n) { Click(root, "PopUp/Stars/Star" + std::to_string(n)); }
  bool RateShown() { return At(root, "PopUp/RateBtn").activeSelf(); }
  bool ThanksShown() { return At(root, "PopUp/ThankYouBtn").activeSelf(); }

  GameObject* root = nullptr;
  RatePopHandler* prompt = nullptr;
};

TEST_F(RatePrompt, HidesWhenCreatedAndOpensWithNoStarTheDescriptionAndASlideEvenWhilePaused) {
  EXPECT_FALSE(Pop().activeSelf());
  manager->RateDesc = "Five stars, please!";
  Time::timeScale = 0;  // the settings page during play
  // The hook has to be set by the world itself, with no settings page present. The assert ends the
  // test before an unset hook would be called.
  ASSERT_TRUE(SettingsPageHandler::onRateUs);
  SettingsPageHandler::onRateUs();
  EXPECT_TRUE(Pop().activeSelf());
  EXPECT_EQ(Lit(), (std::array<bool, 5>{}));
  EXPECT_FALSE(RateShown());
  EXPECT_FALSE(ThanksShown());
  EXPECT_EQ(At(root, "PopUp/Desc").GetComponent<Text>()->text, "Five stars, please!");
  // No frame has run since the prompt opened, so the panel still stands at the start of its slide,
  // 1000 above its place.
  EXPECT_FLOAT_EQ(Panel().transform().localPosition.y, 1000.0f);
  // Thirty frames pass with the time scale at 0, so the panel arrives only if the slide runs on
  // unscaled time.
  Seconds(0.5f);
  EXPECT_EQ(Panel().transform().localPosition, Vec3(0));
}

TEST_F(RatePrompt, LowerStarsNeverSwitchStarsOffAndFourOrMoreOfferTheStore) {
  manager->ShowRatePopUp();
  struct Step {
    int stars;
    std::array<bool, 5> lit;
    bool rate;
  };
  // The stars keep the highest tap while the button follows the latest one. After 4, a tap on 2
  // leaves four stars lit but swaps the store button for the thank-you button.
  const Step steps[] = {{3, {true, true, true, false, false}, false},
                        {4, {true, true, true, true, false}, true},
                        {2, {true, true, true, true, false}, false},
                        {5, {true, true, true, true, true}, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.stars);
    Star(s.stars);
    EXPECT_EQ(Lit(), s.lit);
    EXPECT_EQ(RateShown(), s.rate);
    EXPECT_EQ(ThanksShown(), !s.rate);
  }
  // Reopening starts over.
  prompt->Close();
  prompt->Open();
  EXPECT_EQ(Lit(), (std::array<bool, 5>{}));
}

TEST_F(RatePrompt, AStarTappedOnTheCanvasReachesThePrompt) {
  manager->ShowRatePopUp();
  Seconds(1);  // the panel and the star row have arrived
  const Vec2 centre{540, 960};
  // A star's place is the sum of the row's and its own local position. The panel's offset is left
  // out, which holds only once its slide has ended at 0.
  const Vec3 star4 =
      At(root, "PopUp/Stars").transform().localPosition + At(root, "PopUp/Stars/Star4").transform().localPosition;
  Tap(centre + Vec2(star4));
  EXPECT_EQ(Lit(), (std::array<bool, 5>{true, true, true, true, false}));
  EXPECT_TRUE(RateShown());
}

TEST_F(RatePrompt, RatingOrThankingStoresIsRatedResumesTheLevelEndAndPaysOnlyForRating) {
  struct Case {
    int stars;
    const char* button;
    int rateCoins;
    bool storeOpened;
    int paidCoins;
  };
  // Coins need both the store button and an amount above 0: five stars with RateCoins 0 open the
  // store unpaid, and three stars earn nothing although RateCoins is 200.
  const Case cases[] = {{4, "RateBtn", 200, true, 200}, {5, "RateBtn", 0, true, 0}, {3, "ThankYouBtn", 200, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    // The rating stored by the previous row would keep the prompt from opening again, so it is
    // removed first.
    PlayerPrefs::DeleteKey("IsRated");
    Application::ClearOpenedLinks();
    paid.clear();
    manager->RateCoins = c.rateCoins;
    manager->RatingPopInLevels = {3};
    int resumed = 0, successes = 0;
    const auto token = RatePopHandler::RateSuccessCallBack.Subscribe([&] { ++successes; });
    manager->ShowRatePopWithCallback(3, [&] { ++resumed; });
    // The two waits bracket the delay of about one second: after 54 frames the prompt is still
    // hidden, after 66 it is open.
    Seconds(0.9f);
    EXPECT_FALSE(Pop().activeSelf()) << "opens after PopUpDelayTime";
    Seconds(0.2f);
    ASSERT_TRUE(Pop().activeSelf());
    Star(c.stars);
    Click(root, std::string("PopUp/") + c.button);
    EXPECT_FALSE(Pop().activeSelf());
    EXPECT_EQ(PlayerPrefs::GetString("IsRated"), "true");
    EXPECT_EQ(resumed, 1) << "the waiting level end goes on";
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Application::OpenedLinks(),
              c.storeOpened ? std::vector<std::string>{kStore} : std::vector<std::string>{});
    // The payment is bracketed in the same way: nothing after 114 frames from the click, and the
    // coins, if due, by frame 126.
    Seconds(1.9f);
    EXPECT_TRUE(paid.empty());
    Seconds(0.2f);
    if (c.paidCoins) {
      ASSERT_EQ(paid.size(), 1u);
      EXPECT_EQ(paid[0].coins, c.paidCoins);
      EXPECT_EQ(paid[0].desc, RewardDescType::Rating);
    } else {
      EXPECT_TRUE(paid.empty()) << "no coins, no coins claim popup";
    }
    // The callback captures a local counter by reference and the event is static, so leaving it
    // subscribed would let a later rating write to a counter that no longer exists.
    RatePopHandler::RateSuccessCallBack.Unsubscribe(token);
  }
}

TEST_F(RatePrompt, ClosingWithoutRatingStoresNothingButStillResumesTheLevelEnd) {
  manager->RatingPopInLevels = {3};
  int resumed = 0;
  manager->ShowRatePopWithCallback(3, [&] { ++resumed; });
  Seconds(1.1f);
  Click(root, "PopUp/CloseBtn");
  EXPECT_FALSE(Pop().activeSelf());
  EXPECT_EQ(resumed, 1);
  // With no key stored the player still counts as unrated, so closing does not rule out a later
  // offer.
  EXPECT_FALSE(PlayerPrefs::HasKey("IsRated"));
}

TEST_F(RatePrompt, AfterALevelItOpensOnlyOnlineOnItsLevelsUnratedAndWithTheReviewSwitchOff) {
  struct Case {
    const char* name;
    bool online;
    int level;
    bool rated;
    int review;
    bool opens;
  };
  // The first row meets all the conditions, and each later row changes a single one, so a failure
  // points at the condition that was not respected.
  const Case cases[] = {
      {"due", true, 3, false, 0, true},
      {"offline", false, 3, false, 0, false},
      {"other level", true, 4, false, 0, false},
      {"already rated", true, 3, true, 0, false},
      {"review switch", true, 3, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Net::SetReachabilityOverride(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                          : NetworkReachability::NotReachable);
    if (c.rated)
      PlayerPrefs::SetString("IsRated", "true");
    else
      PlayerPrefs::DeleteKey("IsRated");
    manager->IsAppReviewOn = c.review;
    manager->RatingPopInLevels = {3};
    int resumed = 0;
    manager->ShowRatePopWithCallback(c.level, [&] { ++resumed; });
    // When no prompt is due, the callback runs inside the call itself. When one is due, it is held
    // until the prompt closes, so a count of 1 this early would mean the level end did not wait.
    EXPECT_EQ(resumed, c.opens ? 0 : 1) << "the level end waits only for a prompt that opens";
    Seconds(1.1f);
    EXPECT_EQ(Pop().activeSelf(), c.opens);
    // Closing releases the held callback and also hides the prompt for the next row.
    if (c.opens) Click(root, "PopUp/CloseBtn");
    EXPECT_EQ(resumed, 1);
  }
  // The override is static and would otherwise stay as the last row left it.
  Net::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(RatePrompt, WithTheReviewSwitchOnOpenShowsNothingAndRunsTheStoreReviewFlow) {
  // The level and the coins are set as for a normal prompt, so the hidden popup and the missing
  // payment below can be put down to this switch alone.
  manager->IsAppReviewOn = 1;
  manager->RatingPopInLevels = {5};
  manager->RateCoins = 200;
  ASSERT_NE(ReviewManagerHandler::Instance.Get(), nullptr);
  manager->RunActions(PageType::LC, 5, 0);  // the level-complete report schedules the prompt
  Seconds(1.1f);
  EXPECT_FALSE(Pop().activeSelf());
  EXPECT_EQ(review->requestCount(), 1);
  EXPECT_EQ(review->launchCount(), 1);
  EXPECT_TRUE(Log::Contains("---------- Review launchFlowOperation may be success"));
  EXPECT_EQ(Application::OpenedLinks(), std::vector<std::string>{kStore}) << "desktop: the store page";
  // The review flow replaces the prompt's own buttons, and it is those that store the rating and
  // lead to the payment.
  EXPECT_FALSE(PlayerPrefs::HasKey("IsRated"));
  // Waits past the two seconds after which a rating through the prompt would have been paid.
  Seconds(2.5f);
  EXPECT_TRUE(paid.empty());
}

TEST_F(RatePrompt, TheRateButtonGreysOutOnceRatedAtStartAndLive) {
  GameObject* live = Place("RateButton");
  Button* button = live->GetComponent<Button>();
  EXPECT_TRUE(button->interactable);
  button->Click();  // opens the prompt through the ad manager
  EXPECT_TRUE(Pop().activeSelf());
  // Two stars lead to the thank-you button, and that counts as a success for the rate button just
  // as the store button does.
  Star(2);
  Click(root, "PopUp/ThankYouBtn");
  EXPECT_FALSE(button->interactable) << "greyed out when the prompt reports success";
  // The fail callback enables the button again even though the rating is already stored. This also
  // gives the last check of the test a button that can visibly turn grey.
  live->GetComponent<RateBtnHandler>()->FailCallBack();
  EXPECT_TRUE(button->interactable);

  GameObject* later = Place("RateButton");
  EXPECT_FALSE(later->GetComponent<Button>()->interactable) << "created after IsRated = true";

  // Only switched-on buttons listen.
  const int listening = RatePopHandler::RateSuccessCallBack.size();
  later->SetActive(false);
  EXPECT_EQ(RatePopHandler::RateSuccessCallBack.size(), listening - 1);
  later->SetActive(true);
  EXPECT_EQ(RatePopHandler::RateSuccessCallBack.size(), listening);
  engine().Destroy(later);
  engine().RunFrames(1);
  EXPECT_EQ(RatePopHandler::RateSuccessCallBack.size(), listening - 1);
  RatePopHandler::RateSuccessCallBack.Invoke();  // a destroyed button is not called
  EXPECT_FALSE(button->interactable);
}

TEST_F(RatePrompt, TheRatingIsRememberedInTheStoreFileForTheNextRun) {
  const auto dir = world->temp.path / "store";
  // This replaces the memory store with one on disk, in the world's temporary folder, before
  // anything is rated.
  ASSERT_TRUE(PlayerPrefs::UseDataDir(dir));
  manager->ShowRatePopUp();
  Star(1);
  Click(root, "PopUp/ThankYouBtn");
  PlayerPrefs::SetBackend(nullptr);  // the run ends
  ASSERT_TRUE(PlayerPrefs::UseDataDir(dir));
  // The fallback is "false", so a rating that never reached the file cannot pass. The button
  // placed next has to read the same value when it starts.
  EXPECT_EQ(PlayerPrefs::GetString("IsRated", "false"), "true");
  EXPECT_FALSE(Place("RateButton")->GetComponent<Button>()->interactable);
}

// Holds the share prompt, which is hidden after SetUp until a test opens it. Close() only returns
// the close button's object; closing the prompt takes a click on it.
class SharePrompt : public test::PromptWorld {
 protected:
  void SetUp() override {
    root = Place("SharePopUp");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(SharePopHandler::instance.Get(), nullptr);
  }
  GameObject& Pop() { return *root; }
  GameObject& Close() { return At(root, "PopUp/CloseBtn"); }
  GameObject* root = nullptr;
};

TEST_F(SharePrompt, OpensWithTheDescriptionAndTheCloseButtonArrivesLate) {
  EXPECT_FALSE(Pop().activeSelf());
  manager->ShareDesc = "Tell your friends";
  manager->ShowSharePopUp();
  EXPECT_TRUE(Pop().activeSelf());
  EXPECT_EQ(At(root, "PopUp/Desc").GetComponent<Text>()->text, "Tell your friends");
  EXPECT_FLOAT_EQ(At(root, "PopUp").transform().localPosition.y, 1000.0f);
  // At 2.4 s the panel has arrived but the close button still has width and height 0. A further
  // 0.3 s lands in the middle of its growth, which is where the click below interrupts it.
  Seconds(2.4f);
  EXPECT_EQ(At(root, "PopUp").transform().localPosition, Vec3(0));
  EXPECT_EQ(Close().transform().localScale, Vec3(0, 0, 1));
  // Closed while the close button grows, then opened again: it still reaches its full size.
  Seconds(0.3f);
  Click(root, "PopUp/CloseBtn");
  EXPECT_FALSE(Pop().activeSelf());
  SharePopHandler::instance->Open();
  // Long enough for the whole wait and growth to run again from the start, so a button stuck at
  // the size it had when interrupted would fail here.
  Seconds(3.1f);
  EXPECT_EQ(Close().transform().localScale, Vec3(1));
}

TEST_F(SharePrompt, SharingStoresIsFBSharedSharesTheLinkAndPaysShareCoinsLater) {
  for (int coins : {150, 0}) {
    SCOPED_TRACE(coins);
    paid.clear();
    WebViewActivity::ClearCalls();
    manager->ShareCoins = coins;
    manager->SharingPopInLevels = {7};
    // The first pass leaves the prompt marked as shared, and the second pass could not open it
    // without this.
    PlayerPrefs::DeleteKey("IsFBShared");
    manager->RunActions(PageType::LC, 7, 0);
    Seconds(1.1f);
    ASSERT_TRUE(Pop().activeSelf()) << "the level-complete report opens it";
    Click(root, "PopUp/ShareBtn");
    EXPECT_FALSE(Pop().activeSelf());
    EXPECT_EQ(PlayerPrefs::GetString("IsFBShared"), "true");
    // The link is the manager's ShareUrl as the prompt world sets it.
    EXPECT_TRUE(Called("FBShare(https://play.example/flockrun)"));
    Seconds(2.1f);
    if (coins) {
      ASSERT_EQ(paid.size(), 1u);
      EXPECT_EQ(paid[0].coins, 150);
      EXPECT_EQ(paid[0].desc, RewardDescType::Sharing);
    } else {
      EXPECT_TRUE(paid.empty());
    }
    // The same report for the same level is sent again; the stored key is now the one thing that
    // keeps the prompt closed.
    manager->RunActions(PageType::LC, 7, 0);
    Seconds(1.1f);
    EXPECT_FALSE(Pop().activeSelf()) << "shared once: not offered again";
  }
}

TEST_F(SharePrompt, TheLikeButtonRecordsTheFirstLikeOnlyAndSharesEveryTime) {
  GameObject* like = Place("LikeButton");
  like->GetComponent<Button>()->Click();
  EXPECT_EQ(PlayerPrefs::GetInt("FBlikeEvent", 0), 1);
  // A click that rewrote the key would put 1 back, so the marker 7 shows that an existing value is
  // left alone.
  PlayerPrefs::SetInt("FBlikeEvent", 7);
  like->GetComponent<Button>()->Click();
  EXPECT_EQ(PlayerPrefs::GetInt("FBlikeEvent", 0), 7) << "written only when missing";
  int shares = 0;
  // The comparison adds 1 for a match and 0 otherwise, so this counts the shares among all
  // recorded calls.
  for (const std::string& c : WebViewActivity::Calls()) shares += c == "FBShare(https://play.example/flockrun)";
  EXPECT_EQ(shares, 2);
  // Waits beyond the two-second delay of the share prompt's payment, so a late reward for a like
  // would show up.
  Seconds(2.5f);
  EXPECT_TRUE(paid.empty());
}

// Holds the exit prompt. Its root carries the handler that answers the back key, while the popup
// is the child ExitInNoNet, so a test looks at the child to learn whether it is shown.
class ExitPrompt : public test::PromptWorld {
 protected:
  void SetUp() override {
    root = Place("ExitPopUp");
    ASSERT_NE(root, nullptr);
    handler = root->GetComponent<ExitPopHandler>();
    ASSERT_EQ(ExitPopHandler::instance.Get(), handler);
  }
  bool PopupShown() { return At(root, "ExitInNoNet").activeSelf(); }
  GameObject* root = nullptr;
  ExitPopHandler* handler = nullptr;
};

TEST_F(ExitPrompt, WithoutNetworkTheBackKeyTogglesTheNativePopupWhichSlidesInEvenWhilePaused) {
  EXPECT_FALSE(PopupShown());
  Net::SetReachabilityOverride(NetworkReachability::NotReachable);
  // An exit link is set on purpose: the native popup must appear because the network is missing
  // and not because there is no page to open.
  manager->ExitLink = "https://exit.example/page";
  Time::timeScale = 0;
  PressBack();
  EXPECT_TRUE(PopupShown());
  EXPECT_TRUE(handler->isNativeExtiOpened);
  // The panel and both buttons have to finish their motion in 66 frames with the time scale still
  // at 0.
  Seconds(1.1f);
  EXPECT_EQ(At(root, "ExitInNoNet/PopUp").transform().localPosition, Vec3(0));
  EXPECT_EQ(At(root, "ExitInNoNet/PopUp/YesBtn").transform().localScale, Vec3(1));
  EXPECT_EQ(At(root, "ExitInNoNet/PopUp/NoBtn").transform().localScale, Vec3(1));
  PressBack();
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(handler->isNativeExtiOpened);
  EXPECT_FALSE(Called("showExitView(https://exit.example/page,com.norvik.flockrun)"));
}

TEST_F(ExitPrompt, TheBackKeyGoesToTheWebExitPageWhenOnlineOrAPageShowsAndAnExitLinkIsSet) {
  struct Case {
    const char* name;
    bool online;
    bool pageShowing;
    const char* exitLink;
    bool popupOpen;
    bool toWeb;
  };
  // The web page needs a link, a closed native popup, and either a network or a page already
  // showing. The second row gets there offline through the showing page; the third is online but
  // has an empty link, so the native popup opens instead.
  const Case cases[] = {
      {"online", true, false, "https://exit.example/page", false, true},
      {"offline, more-games page showing", false, true, "https://exit.example/page", false, true},
      {"online, no exit link", true, false, "", false, false},
      {"offline, nothing showing", false, false, "https://exit.example/page", false, false},
      {"online, native popup already open", true, false, "https://exit.example/page", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Net::SetReachabilityOverride(c.online ? NetworkReachability::ReachableViaCarrierDataNetwork
                                          : NetworkReachability::NotReachable);
    web->showWebView = c.pageShowing;
    web->showExitView = false;
    manager->ExitLink = c.exitLink;
    // Rows that end with the native popup open would otherwise pass it on to the next row, where
    // the back key would close it.
    handler->NoClick();
    if (c.popupOpen) {
      // With a link set, a press while online would go to the web page, so the popup is opened
      // offline and the network restored before the press under test.
      Net::SetReachabilityOverride(NetworkReachability::NotReachable);
      PressBack();
      ASSERT_TRUE(PopupShown());
      Net::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    }
    // Cleared after the setup press, so the calls counted belong to the one press below.
    WebViewActivity::ClearCalls();
    PressBack();
    const bool webCalled = !WebViewActivity::Calls().empty();
    EXPECT_EQ(webCalled, c.toWeb);
    // If the press did not go to the web, it flips the popup: a closed one is now shown, and the
    // one opened beforehand is now hidden.
    EXPECT_EQ(PopupShown(), !c.toWeb && !c.popupOpen) << "the native popup toggles otherwise";
  }
  // Online: the first press opens the web exit page, the second hides it again.
  Net::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  web->showWebView = false;
  manager->ExitLink = "https://exit.example/page";
  handler->NoClick();
  WebViewActivity::ClearCalls();
  PressBack();
  PressBack();
  // Comparing the whole list checks the order as well, and that the two presses made no other
  // call.
  EXPECT_EQ(WebViewActivity::Calls(),
            (std::vector<std::string>{"showExitView(https://exit.example/page,com.norvik.flockrun)", "hideWebView()"}));
  EXPECT_FALSE(PopupShown());
}

TEST_F(ExitPrompt, NoClosesThePopupAndYesLeavesTheApp) {
  Net::SetReachabilityOverride(NetworkReachability::NotReachable);
  PressBack();
  Click(root, "ExitInNoNet/PopUp/NoBtn");
  EXPECT_FALSE(PopupShown());
  // No must only close the popup; the quit request has to wait for Yes at the end.
  EXPECT_FALSE(Application::quitRequested());
  PressBack();
  EXPECT_TRUE(PopupShown()) << "closed by No, the next press opens it again";
  Click(root, "ExitInNoNet/PopUp/YesBtn");
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(ExitPrompt, AnOpenPopupKeepsTapsOffThePageUnderIt) {
  GameObject* page = engine().CreateObject("MenuPage");
  page->AddComponent<Canvas>();
  GameObject* like = engine().Instantiate(*Resources::Load("UI/LikeButton"), page);
  Seconds(1);  // slid in
  // The button's local position is measured from the middle of the 1080 by 1920 canvas, hence the
  // added (540, 960). It is read after the slide, when the button has come to rest.
  const Vec2 onLike = Vec2(540, 960) + Vec2(like->transform().localPosition);
  Net::SetReachabilityOverride(NetworkReachability::NotReachable);
  PressBack();
  // Lets the popup finish sliding in before the tap, so the backdrop is tested in its settled
  // state.
  Seconds(1);
  Tap(onLike);
  EXPECT_FALSE(PlayerPrefs::HasKey("FBlikeEvent")) << "the popup's backdrop took the tap";
  PressBack();
  // The same point now reaches the button, which shows that the first tap was aimed correctly and
  // was stopped by the popup.
  Tap(onLike);
  EXPECT_EQ(PlayerPrefs::GetInt("FBlikeEvent", 0), 1);
}

}  // namespace
}  // namespace fr
