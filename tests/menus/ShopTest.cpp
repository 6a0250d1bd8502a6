// The character shop on the real ShopBlock prefab: which set and which card states a store
// shows, flipping sets, buying for coins, unlocking by a rewarded video, the card models
// dancing on the interface, and the watch-video popup's variants and late buttons.
#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "ads/AdsWorld.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/services/WebViewActivity.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"
#include "runners/ChangeAnimator.h"

using namespace fr;
using namespace fr::test;

namespace {

// Holds one engine and one shop for the tests that need a single page. Tests that go through
// several stores build their own engines, and the popup tests derive from this class for its
// setup.
class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    // An in-memory store keeps unlock flags and the selection from passing between tests or
    // touching real preferences.
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
    Log::Clear();
    // A fixed seed makes random choices the same on each run.
    Random::InitState(1);
    WebViewActivity::ClearCalls();
  }
  // Kept apart from SetUp so that a test can write flags or install a renderer before the page
  // starts.
  void Build() {
    shop = BuildShop(engine);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->UpgradePlayersBtnsList.size(), 18u);
  }
  UpgradeBtnsController& Card(int i) { return *shop->UpgradePlayersBtnsList[size_t(i)]; }
  // The x position tells where a set is: 0 on show, minus kParkedX once passed, plus kParkedX
  // while still to come.
  float SetX(int s) { return shop->PlayerSets[size_t(s)]->transform().localPosition.x; }
  // An empty reference counts as not shown. Only the object's own flag is read, not those of its
  // parents.
  bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }

  Engine engine;
  UpgradeController* shop = nullptr;
};

struct StartCase {
  const char* name;
  std::vector<int> unlocked;  // characters whose flag is 1 before the page starts
  int set;
  bool next, prev;
};

// Sets hold three characters each, so the opening set is the highest unlocked index divided by
// three: 7 gives 2, 17 gives 5, and 2 still gives 0. Without any unlocked flag the page opens at
// set 0.
TEST_F(ShopTest, StartShowsTheSetOfTheHighestUnlockedCharacterWithItsSetButtons) {
  const StartCase cases[] = {
      {"empty store", {}, 0, true, false},
      {"character 7 unlocked", {7}, 2, true, true},
      {"character 17 unlocked: the last set", {3, 17}, 5, false, true},
      {"character 2, the end of the first set", {2}, 0, true, false},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the unlock flags of the previous case, which would otherwise raise the highest
    // unlocked character.
    PlayerPrefs::DeleteAll();
    for (int i : c.unlocked) StaticVariables::SetPlayerUnlocked(i, true);
    // A separate engine for each case keeps an earlier page from standing beside the new one.
    Engine e;
    UpgradeController* s = BuildShop(e);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->CurrentSet, c.set);
    EXPECT_EQ(s->G_NextBtn->activeSelf(), c.next);
    EXPECT_EQ(s->G_PrevBtn->activeSelf(), c.prev);
    for (int p = 0; p < 6; ++p) {
      const Vec3 at = s->PlayerSets[size_t(p)]->transform().localPosition;
      // For set 2, panels 0 and 1 wait on the left, panel 2 is at 0, and panels 3 to 5 wait on the
      // right.
      EXPECT_FLOAT_EQ(at.x,
                      p == c.set ? 0.0f : (p < c.set ? -UpgradeController::kParkedX : UpgradeController::kParkedX))
          << "panel " << p;
      EXPECT_FLOAT_EQ(at.z, 0.0f);
    }
    // The flag of character 0 is stored under "Player1", and starting the page writes it even into
    // an empty store.
    EXPECT_EQ(PlayerPrefs::GetInt("Player1", 0), 1) << "character 0 is always unlocked";
  }
}

TEST_F(ShopTest, AnEmptyStoreShowsCharacterZeroSelectedAndTheOthersForSaleOrVideo) {
  Build();
  EXPECT_EQ(StaticVariables::_iSelectedPlayer, 0);
  EXPECT_EQ(CardState(Card(0)), "selected");
  for (int i = 1; i < 18; ++i) {
    // Being in the video list decides the expected state here; all other cards from 1 on are for
    // sale.
    const bool video = UpgradeController::Contains(shop->WatchToGetPlayerIndexList, i);
    EXPECT_EQ(CardState(Card(i)), video ? "video" : "buy") << "card " << i;
  }
  // The price reads the character's cost in coins, beside the coin the balance shows (never
  // a dollar sign or the showroom's gold); buyable and unlocked cards share a look, video
  // cards have their own.
  auto price = [&](int i) { return Card(i).BuyBtn->transform().GetChild(0)->gameObject().GetComponent<Text>()->text; };
  EXPECT_EQ(price(5), "5000");
  EXPECT_EQ(price(17), "17000");
  Transform* coin = Card(5).BuyBtn->transform().Find("CoinIcon");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->gameObject().GetComponent<Image>()->sprite, "coin");
  // Entry 0 is the background for buyable and unlocked cards, entry 1 the one for video cards. The
  // size is checked before either is read.
  ASSERT_EQ(Card(4).BackPatchSprites.size(), 2u);
  EXPECT_EQ(Card(0).BackPatch->color, Card(0).BackPatchSprites[0].color);
  EXPECT_EQ(Card(5).BackPatch->color, Card(5).BackPatchSprites[0].color);
  EXPECT_EQ(Card(4).BackPatch->color, Card(4).BackPatchSprites[1].color);
}

TEST_F(ShopTest, NextAndPreviousFlipThroughTheSixSetsAndStopAtTheEnds) {
  Build();
  for (int s = 1; s <= 5; ++s) {
    Tap(shop->G_NextBtn);
    EXPECT_EQ(shop->CurrentSet, s);
    EXPECT_FLOAT_EQ(SetX(s), 0);
    // The set just left must go to the left side, where going back will fetch it from.
    EXPECT_FLOAT_EQ(SetX(s - 1), -UpgradeController::kParkedX);
    EXPECT_TRUE(Shown(shop->G_PrevBtn));
  }
  EXPECT_FALSE(Shown(shop->G_NextBtn)) << "no set after the last";
  shop->NextBtnClick();  // bound content may still call it
  // At the last set a further call must neither wrap round to 0 nor index past the end.
  EXPECT_EQ(shop->CurrentSet, 5);
  EXPECT_FLOAT_EQ(SetX(5), 0);
  for (int s = 4; s >= 0; --s) {
    Tap(shop->G_PrevBtn);
    EXPECT_EQ(shop->CurrentSet, s);
    EXPECT_FLOAT_EQ(SetX(s), 0);
    EXPECT_FLOAT_EQ(SetX(s + 1), UpgradeController::kParkedX);
    EXPECT_TRUE(Shown(shop->G_NextBtn));
  }
  EXPECT_FALSE(Shown(shop->G_PrevBtn));
  shop->PrevBtnClick();
  EXPECT_EQ(shop->CurrentSet, 0);
}

struct BuyCase {
  const char* name;
  int card, balance;
  bool bought;
  int balanceAfter;
};

// The price test includes equality: 5000 coins buy the card costing 5000, 4999 do not. A refusal
// must leave the store, the label and the sound untouched and only show the toast.
TEST_F(ShopTest, BuyingTakesThePriceSelectsTheCharacterOrSaysNotEnoughCoins) {
  const BuyCase cases[] = {
      {"balance equal to the price", 5, 5000, true, 0},
      {"balance above the price", 1, 2500, true, 1500},
      {"one coin short", 5, 4999, false, 4999},
      {"the dearest with nothing", 17, 0, false, 0},
  };
  for (const BuyCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    WebViewActivity::ClearCalls();
    StaticVariables::StoreCoins = c.balance;
    Engine e;
    AddShopSounds(e);
    UpgradeController* s = BuildShop(e);
    GameObject* label = e.CreateObject("Coins");
    // The label is attached after the page has started, so its text stays empty until a purchase
    // refreshes it. The failing cases rely on that.
    s->T_CoinsCount = label->AddComponent<Text>();
    UpgradeBtnsController& card = *s->UpgradePlayersBtnsList[size_t(c.card)];
    Tap(card.BuyBtn);
    EXPECT_EQ(int(StaticVariables::StoreCoins), c.balanceAfter);
    const std::string key = StaticVariables::PlayerUnlock[size_t(c.card)];
    if (c.bought) {
      EXPECT_EQ(PlayerPrefs::GetInt(key, 0), 1);
      EXPECT_EQ(StaticVariables::_iSelectedPlayer, c.card) << "a bought character is selected at once";
      EXPECT_EQ(CardState(card), "selected");
      // Character 0 was selected at the start and has to give up its label, or two cards would
      // read "selected".
      EXPECT_EQ(CardState(*s->UpgradePlayersBtnsList[0]), "select");
      EXPECT_EQ(s->T_CoinsCount->text, std::to_string(c.balanceAfter));
      EXPECT_TRUE(WebViewActivity::Calls().empty());
      EXPECT_TRUE(SlotPlays(20)) << "the purchase sound";
      // A second tap (the button is already gone) takes nothing more.
      card.BuyBtnClick();
      // The case with 2500 coins is the telling one: the 1500 left would pay the price of 1000
      // again, so only a check for an already unlocked character keeps the balance.
      EXPECT_EQ(int(StaticVariables::StoreCoins), c.balanceAfter);
    } else {
      // Tests for the key and not its value, because reading with a default of 0 could not tell a
      // written 0 from nothing.
      EXPECT_FALSE(PlayerPrefs::HasKey(key)) << "nothing is written";
      EXPECT_FALSE(PlayerPrefs::HasKey("SelectedPlayer"));
      EXPECT_EQ(CardState(card), "buy");
      EXPECT_EQ(WebViewActivity::CurrentToast(), "NOT ENOUGH COINS");
      EXPECT_EQ(s->T_CoinsCount->text, "");
      EXPECT_FALSE(SlotPlays(20));
    }
  }
}

TEST_F(ShopTest, SelectingAnUnlockedCharacterMovesTheSelectedLabel) {
  // Written before the page is built, so that its first pass over the cards already finds
  // character 3 unlocked.
  StaticVariables::SetPlayerUnlocked(3, true);
  Build();
  EXPECT_EQ(CardState(Card(3)), "select");
  Tap(Card(3).SelectBtn);
  EXPECT_EQ(StaticVariables::_iSelectedPlayer, 3);
  EXPECT_EQ(CardState(Card(3)), "selected");
  EXPECT_EQ(CardState(Card(0)), "select");
  Card(6).SelectBtnClick();  // locked: its select button is not up, and a stray call changes nothing
  EXPECT_EQ(StaticVariables::_iSelectedPlayer, 3);
}

TEST_F(ShopTest, TheBuyListWinsOverTheVideoListAndACharacterInNeitherShowsOnlyItsLock) {
  Build();
  // The lists change after the page has started, so the cards show it only after the recheck
  // below.
  shop->WatchToGetPlayerIndexList.push_back(5);  // 5 is also for sale
  std::erase(shop->BuyPlayerIndexList, 8);       // 8 is in neither list now
  // A colour set by the test, so that any repaint of the background would be noticed.
  Card(8).BackPatch->color = {0.1f, 0.2f, 0.3f, 1};
  shop->RecheckAllPlayerBtnStatus();
  EXPECT_EQ(CardState(Card(5)), "buy");
  EXPECT_EQ(CardState(Card(8)), "lock");
  EXPECT_EQ(Card(8).BackPatch->color, Color(0.1f, 0.2f, 0.3f, 1)) << "the background stays as it was";
  StaticVariables::StoreCoins = 5000;
  Tap(Card(5).BuyBtn);
  EXPECT_EQ(int(StaticVariables::StoreCoins), 0);
  EXPECT_EQ(CardState(Card(5)), "selected");
}

TEST_F(ShopTest, EveryCardDancesItsCharacterOnTheInterfaceNotInTheWorld) {
  // Installed before the shop is built, so that its statistics cover the frames that draw the
  // cards.
  Renderer& r = Renderer::Install(engine);
  Build();
  engine.RunFrames(2);
  for (int i = 0; i < 18; ++i) {
    SCOPED_TRACE("card " + std::to_string(i));
    ChangeAnimator* model = Card(i).GetComponentInChildren<ChangeAnimator>(true);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->gameObject().name, "Character_" + std::to_string(i));
    EXPECT_TRUE(model->IsUpgradePage);
    // The dance is checked by range and not by a fixed number; the later check ties the animator's
    // parameter to the same value.
    EXPECT_GE(model->animationID, 1);
    EXPECT_LE(model->animationID, 5);
    const Transform& t = model->transform();
    EXPECT_EQ(t.localScale, Vec3(78));
    EXPECT_EQ(t.localPosition, Vec3(0, -70, -20));
    auto* a = model->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->controller.name, "Posing");
    EXPECT_EQ(a->GetInteger("AnimationID"), model->animationID);
  }
  // Only the set on show is inside the canvas; its three models' parts are drawn with the
  // interface, and no camera draws any part of a card model.
  const RenderStats& st = r.stats();
  // Zero world meshes means that no card model, on show or parked, was drawn by a camera.
  EXPECT_EQ(st.meshes, 0);
  const int parts =
      int(Card(0).GetComponentInChildren<ChangeAnimator>()->GetComponentsInChildren<MeshRenderer>().size());
  // A lower bound: three visible cards with as many parts each as the model on card 0.
  EXPECT_GE(st.canvasMeshes, 3 * parts);
}

TEST_F(ShopTest, WithoutALevelControllerTheCardsWorkWithoutModels) {
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  // Puts the prefab straight under a bare canvas instead of using BuildShop, which is how this
  // test gets a shop that has no models.
  GameObject* block = engine.Instantiate(Resources::LoadOrThrow("UI/ShopBlock"), canvas);
  // The page needs a frame to start; before it the cards have no state to read.
  engine.RunFrames(1);
  shop = block->GetComponent<UpgradeController>();
  EXPECT_EQ(CardState(Card(0)), "selected");
  EXPECT_EQ(Card(0).GetComponentInChildren<ChangeAnimator>(true), nullptr);
  StaticVariables::StoreCoins = 1000;
  // Buying has to work with no model on the card to react to it.
  Tap(Card(1).BuyBtn);
  EXPECT_EQ(CardState(Card(1)), "selected");
}

// --- unlocking by a rewarded video (the desktop ad networks) -----------------------------------

/// The first scene of the ad tests, kept (no menu scene load), with a rewarded AdMob video
/// loaded.
void ReadyVideo(AdsWorld& w) {
  w.manager->IsMenuLoaded = true;
  w.engine->RunFrames(1);
  // The rotation is set first, then the index into it, then the request, so that the video asked
  // for comes from this list.
  w.manager->RotationVideoAdsList = {2};
  w.manager->SetInitialAdIndex(true);
  w.manager->RequestRewardVideo();
  // Time for the requested video to finish loading; callers may tap at once afterwards.
  w.engine->RunSeconds(1.5f);
}

struct VideoCase {
  const char* name;
  bool fill;
  float closeAfter;  // below 0: watched to the end
  bool unlocked;
};

// What counts is that the video reports back, not that it was watched: closing after 1 s of 3
// still unlocks. Only the case without a video leaves the card as it was.
TEST(ShopVideoTest, AVideoThatReportsBackUnlocksAndSelectsWhateverItsOutcome) {
  const VideoCase cases[] = {
      {"watched to the end", true, -1, true},
      {"closed early still unlocks", true, 1, true},
      {"no video to show: the card stays", false, -1, false},
  };
  for (const VideoCase& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld w("", false);
    // The behaviour is set before ReadyVideo, because that is where the video is requested and
    // loaded.
    TestAdBehaviour& b = TestAdSystem::Behaviour("AdMob", AdKind::Rewarded);
    b.fill = c.fill;
    b.closeAfter = c.closeAfter;
    b.length = 3;
    ReadyVideo(w);
    AddShopSounds(*w.engine);
    UpgradeController* shop = BuildShop(*w.engine);
    UpgradeBtnsController& card = *shop->UpgradePlayersBtnsList[4];
    ASSERT_EQ(CardState(card), "video");
    Tap(card.WatchToGetBtn);
    EXPECT_FALSE(StaticVariables::IsPlayerUnlocked(4)) << "nothing before the video ends";
    bool chimed = false;
    // Steps frame by frame because the sound may have stopped by the end of a longer run; chimed
    // remembers that it was heard in some frame.
    for (int f = 0; f < 360; ++f) {
      w.engine->RunFrames(1);
      chimed |= SlotPlays(19);
    }
    EXPECT_EQ(chimed, c.unlocked) << "the unlock sound";
    EXPECT_EQ(StaticVariables::IsPlayerUnlocked(4), c.unlocked);
    EXPECT_EQ(StaticVariables::_iSelectedPlayer, c.unlocked ? 4 : 0);
    EXPECT_EQ(CardState(card), c.unlocked ? "selected" : "video");
  }
}

TEST(ShopVideoTest, AShopGoneBeforeTheVideoEndsIsLeftAlone) {
  AdsWorld w("", false);
  TestAdSystem::Behaviour("AdMob", AdKind::Rewarded).length = 3;
  ReadyVideo(w);
  UpgradeController* shop = BuildShop(*w.engine);
  // The click starts the video, whose outcome arrives only after the page has been destroyed on
  // the next line.
  shop->UpgradePlayersBtnsList[7]->WatchToGetBtnClick();
  w.engine->Destroy(&shop->gameObject());  // the page goes (a scene load) while the video plays
  // Twice the video's length, so its end is reported while the shop no longer exists.
  w.engine->RunSeconds(6);
  // Confirms that the video really ended; otherwise the locked flag below would prove nothing
  // about the late report.
  EXPECT_EQ(TestAdSystem::Showing(), nullptr);
  EXPECT_FALSE(StaticVariables::IsPlayerUnlocked(7));
}

// --- the watch-video upgrade popup ----------------------------------------------------------------

class PopupTest : public ShopTest {
 protected:
  // Creates the popup in the given engine and runs one frame so that it can start and hide itself.
  // The caller opens it.
  Watchvideoupgradescript* Make(Engine& e) {
    GameObject* p = e.Instantiate(Resources::LoadOrThrow("UI/WatchVideoUpgradePopup"));
    e.RunFrames(1);
    return p->GetComponent<Watchvideoupgradescript>();
  }
  // Returns the index of the visible variant, or -1 when none or more than one is visible, so a
  // single comparison also catches two variants shown together.
  int ShownVariant(const Watchvideoupgradescript& w) {
    int shown = -1, count = 0;
    for (size_t i = 0; i < w.Rewardpopuptypes.size(); ++i)
      if (w.Rewardpopuptypes[i]->activeSelf()) shown = int(i), ++count;
    return count == 1 ? shown : -1;
  }
};

TEST_F(PopupTest, VariantsComeInTurnAcrossOpeningsAndLaunches) {
  Watchvideoupgradescript* w = Make(engine);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Watchvideoupgradescript::Obj, w);
  EXPECT_FALSE(w->gameObject().activeSelf()) << "hidden when created";
  ASSERT_EQ(w->Rewardpopuptypes.size(), 2u);
  const int expected[] = {0, 1, 0};
  for (int want : expected) {
    w->EnableWatchvideoupgradepopup();
    EXPECT_TRUE(w->gameObject().activeSelf());
    EXPECT_EQ(ShownVariant(*w), want);
    // The store holds the next turn, not the current one: showing variant 0 writes 1, showing
    // variant 1 writes 0.
    EXPECT_EQ(PlayerPrefs::GetInt("Watchvideoupgradepopup", -1), (want + 1) % 2);
    w->Closebuttonfunction();
    EXPECT_FALSE(w->gameObject().activeSelf());
  }
  // A later launch (a new copy) goes on with the stored turn.
  Engine later;
  Watchvideoupgradescript* again = Make(later);
  // The openings above showed 0, 1 and 0, which left 1 in the store for this copy to start from.
  EXPECT_EQ(again->Popuptype, 1);
  EXPECT_TRUE(again->Open(0));
  EXPECT_EQ(ShownVariant(*again), 1);

  // A stored turn past the variants starts over at the first.
  PlayerPrefs::SetInt("Watchvideoupgradepopup", 3);
  Engine third;
  Watchvideoupgradescript* fresh = Make(third);
  fresh->Open(0);
  // With two variants the valid turns are 0 and 1. The stored 3 is treated as 0, and the turn
  // saved afterwards is 1.
  EXPECT_EQ(ShownVariant(*fresh), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Watchvideoupgradepopup", -1), 1);
}

TEST_F(PopupTest, LateButtonsAppearThreeSecondsAfterEachOpeningWhileNoMenuAdShows) {
  AdsWorld world("", false);
  world.manager->IsMenuLoaded = true;  // the first scene stays
  Engine& e = *world.engine;
  Watchvideoupgradescript* w = Make(e);
  ASSERT_EQ(w->Allclaimsbuttons.size(), 1u);
  GameObject& close = *w->Allclaimsbuttons[0];
  EXPECT_FALSE(w->Popupopened);
  w->Open(0);
  // Opening also raises a flag on the ad manager, so it knows that a popup is up.
  EXPECT_TRUE(world.manager->Sessionpopupopened);
  EXPECT_TRUE(w->Popupopened);
  EXPECT_FALSE(close.activeSelf());
  // The button is still hidden at 2.8 s and present at 3.1 s, which brackets the three seconds.
  e.RunSeconds(2.8f);
  EXPECT_FALSE(close.activeSelf());
  e.RunSeconds(0.3f);
  EXPECT_TRUE(close.activeSelf());
  e.RunSeconds(0.5f);
  // The button grows in after becoming active, so its full size is checked half a second later.
  EXPECT_EQ(close.transform().localScale, Vec3(1)) << "grown back to full size";

  // Closed at 2 s and opened again: the count starts over.
  w->Closebuttonfunction();
  EXPECT_FALSE(w->Popupopened);
  w->Open(0);
  e.RunSeconds(2);
  w->Closebuttonfunction();
  w->Open(0);
  EXPECT_FALSE(close.activeSelf());
  // Four seconds have now passed over two openings, but only two in the current one. A count
  // carried over from before would show the button here.
  e.RunSeconds(2);
  EXPECT_FALSE(close.activeSelf());

  // While a menu ad shows, the time does not count.
  world.manager->IsMenuadloaded = true;
  e.RunSeconds(5);
  EXPECT_FALSE(close.activeSelf());
  world.manager->IsMenuadloaded = false;
  // Two seconds counted before the ad plus 1.1 after it make 3.1. The ad therefore pauses the
  // count; a restart would need three full seconds again.
  e.RunSeconds(1.1f);
  EXPECT_TRUE(close.activeSelf());
}

TEST_F(PopupTest, ClosingLetsTheWaitingCallerGoOnAndOnlyARewardedVideoCloses) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    AdsWorld world("", false);
    TestAdBehaviour& b = TestAdSystem::Behaviour("AdMob", AdKind::Rewarded);
    b.length = 3;
    b.closeAfter = watched ? -1 : 1;
    Engine& e = *world.engine;
    ReadyVideo(world);
    Watchvideoupgradescript* w = Make(e);
    int goOn = 0;
    // Stands in for the caller that waits for the popup to be finished; the counter shows whether
    // it goes on, and that it does so once.
    world.manager->UpgradeSuccessEvent = [&] { ++goOn; };
    w->Open(0);
    Tap(Ref<GameObject>(&w->Rewardpopuptypes[0]->transform().Find("WatchBtn")->gameObject()));
    // Long enough for both cases: the full 3 s video and the one closed after 1 s.
    e.RunSeconds(6);
    EXPECT_EQ(w->gameObject().activeSelf(), !watched);
    // A watched video closes the popup and releases the caller, while one closed early leaves the
    // popup open and the caller waiting.
    EXPECT_EQ(goOn, watched ? 1 : 0);
    if (!watched) {
      e.RunSeconds(3);  // the late close button
      Tap(w->Allclaimsbuttons[0]);
      EXPECT_FALSE(w->gameObject().activeSelf());
      // Closing by hand releases the caller as well, so it goes on without the reward instead of
      // waiting for ever.
      EXPECT_EQ(goOn, 1);
    }
  }
}

}  // namespace
