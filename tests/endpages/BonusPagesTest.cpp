// The bonus pages of the level-complete screen on the real game scene: the magic box's taps,
// bonuses and refills, and the new-character page's offer and claims.
#include <set>

#include "EndPageScenario.h"
#include "menus/UpgradeBtnsController.h"
#include "menus/UpgradeController.h"
#include "progress/GameHooks.h"
#include "runners/ChangeAnimator.h"

namespace fr::test {
namespace {

// Drives the bonus pages with taps and elapsed game time, then compares star and coin totals,
// unlock state and page texts with what each step should cost or pay. Those totals are static, so
// a test sets its starting values before the scene is loaded or the level completed. Pages are
// reached in two ways: Complete and RunToPage let the end sequence bring one up, while Load and a
// direct Open skip that sequence. The fixtures read pages through their Instance handles, and the
// last test checks that the hooks between pages live exactly as long as the game scene.
class MagicBox : public EndPageScenario {
 protected:
  MagicBoxHandler* Box() const { return MagicBoxHandler::Instance.Get(); }
  GameObject* Trigger() const { return &Box()->MagicBoxClickTriggerButton->gameObject(); }
  int Stars() const { return StaticVariables::_iStarsCollected; }
  int Coins() const { return StaticVariables::StoreCoins; }

  // The kind comes from which bonus object is shown and the amount from its "+N" label, so a
  // caller sums what the player was told, not an internal count.
  struct Bonus {
    bool coins;
    int amount;
  };
  /// One tap on the box and its payout, checked step by step; the bonus drawn.
  Bonus TapAndCollect() {
    MagicBoxHandler* box = Box();
    // Taken before the tap because the later checks are relative to it. That lets the same helper
    // run from 18 stars, from 20, or after a refill.
    const int stars = Stars(), coins = Coins(), gifts = box->RecievedGiftCount;
    EXPECT_TRUE(Shown(box->HelpHandImg));
    EXPECT_TRUE(Shown(box->G_TapToGetBonus));
    EXPECT_TRUE(Tap(Trigger()));
    EXPECT_FALSE(Shown(box->HelpHandImg)) << "hand and hint go with the tap";
    EXPECT_FALSE(Tap(Trigger())) << "no tap while a bonus pays out";
    // Long enough for the cost and the bonus to show, yet short of the payout, so the star count
    // here holds the cost alone: 18 becomes 12 whichever bonus was drawn.
    Run(0.5f);
    EXPECT_EQ(Stars(), stars - 6) << "each tap spends a third of the chest";
    EXPECT_EQ(TextOf(box->StarsCount), std::to_string(stars - 6) + "/18");
    EXPECT_EQ(int(StaticVariables::_iStarsPrevCollected), stars - 6);
    EXPECT_EQ(box->RecievedGiftCount, gifts + 1);
    GameObject* shown = box->BonusObj.Get();
    EXPECT_TRUE(shown && shown->activeInHierarchy());
    // BonusTypes[0] is the coin bonus and BonusTypes[1] the star bonus; comparing the shown object
    // with the first tells the two apart.
    Bonus b{shown == box->BonusTypes[0].Get(), 0};
    const std::string text = shown ? shown->children()[0]->GetComponent<Text>()->text : "";
    EXPECT_EQ(text.substr(0, 1), "+");
    b.amount = std::stoi(text.substr(1));
    if (b.coins) {
      EXPECT_TRUE(b.amount % 50 == 0 && b.amount >= 50 && b.amount <= 250) << text;
      // The label carries coins while BonusCount carries units of 50, so a count of 3 must read
      // "+150". The allowed range of 50 to 250 is counts 1 to 5.
      EXPECT_EQ(box->BonusCount * 50, b.amount);
    } else {
      EXPECT_TRUE(b.amount >= 1 && b.amount <= 3) << text;
    }
    Run(2.0f);
    EXPECT_EQ(Coins(), coins + (b.coins ? b.amount : 0)) << "the bonus is paid 2 s after it shows";
    // From 18 stars, a tap that draws "+2" goes to 12 and then 14, while the previous count stays
    // at 12. A coin bonus leaves the stars at 12.
    EXPECT_EQ(Stars(), stars - 6 + (b.coins ? 0 : b.amount));
    EXPECT_EQ(int(StaticVariables::_iStarsPrevCollected), stars - 6)
        << "a star bonus leaves the previous count where the tap put it";
    EXPECT_EQ(TextOf(box->CoinsCountTxt), std::to_string(Coins()));
    // Brings the time since the tap to 3.25 s, past the end of the bonus, so the helper returns
    // with the box ready for another tap or showing its offer.
    Run(0.75f);  // the bonus stays up 2.7 s
    EXPECT_FALSE(Shown(box->BonusTypes[0]) || Shown(box->BonusTypes[1]));
    return b;
  }
};

TEST_F(MagicBox, AFullChestOpensTheBoxAndThreeTapsCostSixStarsEach) {
  StaticVariables::_iStarsCollected = 18;
  StaticVariables::_iStarsPrevCollected = 18;
  StaticVariables::StoreCoins = 500;
  // This completion adds nothing itself: the box still opens on 18/18 and 500, so later changes
  // come from the taps alone.
  Complete(3, 0, 0);
  RunToPage(4.6f);
  MagicBoxHandler* box = Box();
  ASSERT_TRUE(Shown(box->MagicBoxObj));
  EXPECT_TRUE(Shown(box->StarOutAnimObj));
  EXPECT_FALSE(Shown(box->ClaimBtn));
  EXPECT_EQ(TextOf(box->StarsCount), "18/18");
  EXPECT_EQ(TextOf(box->CoinsCountTxt), "500");

  int starBonuses = 0, coinBonuses = 0;
  for (int tap = 1; tap <= 3; ++tap) {
    SCOPED_TRACE("tap " + std::to_string(tap));
    const Bonus b = TapAndCollect();
    (b.coins ? coinBonuses : starBonuses) += b.amount;
    // Looked up inside the loop, but its pose is checked only after the first tap, when the chest
    // has just opened; after the third it is due to shut.
    Transform* lid = box->MagicBoxAnimator->gameObject().transform().Find("Lid");
    ASSERT_NE(lid, nullptr);
    if (tap == 1) {
      EXPECT_TRUE(Shown(box->TreasureParticleEffect)) << "the chest glows once open";
      // The lid stands lifted and tipped back, in the picture's plane, so the opening is seen.
      EXPECT_TRUE(box->MagicBoxAnimator->IsInState("Opened"));
      EXPECT_GT(lid->localPosition.y, 230.0f);
      EXPECT_GT(lid->localEulerAngles().z, 10.0f);
      EXPECT_NEAR(lid->localEulerAngles().x, 0, 1e-3f) << "never turned edge-on";
    }
    // The offer belongs to the end of a set, so it must stay hidden after taps one and two.
    EXPECT_EQ(Shown(box->ClaimBtn), tap == 3);
  }
  // 18 - 3 × 6 leaves 0, so whatever remains is the sum of the star bonuses: with draws of +2, 150
  // coins and +1, the count ends at 3.
  EXPECT_EQ(Stars(), starBonuses) << "three taps take exactly 18";
  EXPECT_EQ(Coins(), 500 + coinBonuses);
  EXPECT_FALSE(Shown(box->TreasureParticleEffect));
  Run(0.5f);  // the lid takes 0.35 s to shut
  EXPECT_NEAR(box->MagicBoxAnimator->gameObject().transform().Find("Lid")->localPosition.y, 150, 1)
      << "the chest is shut again while it offers more taps";
  EXPECT_TRUE(box->ClaimBtn->GetComponent<Button>()->interactable);
  EXPECT_TRUE(Shown(box->NoThanksBtn));
  EXPECT_TRUE(Shown(box->G_GetMoreStars));

  EXPECT_FALSE(lc->NextBtn->gameObject().activeInHierarchy()) << "Next waits off the screen while the box is up";

  // No thanks hands back to the complete page with the new counts.
  ASSERT_TRUE(Tap(box->NoThanksBtn));
  EXPECT_FALSE(Shown(box->MagicBoxObj));
  EXPECT_FALSE(Shown(lc->StarInAnimObj));
  EXPECT_EQ(lc->LCUpgradeSetup->transform().localScale, Vec3(1));
  EXPECT_EQ(TextOf(lc->StarsCount), std::to_string(Stars()) + "/18");
  // Three star bonuses give at most 9, so the bar ends between empty and half full and never
  // reaches its upper limit here.
  EXPECT_NEAR(lc->ChestBoxFillImg->fillAmount, float(Stars()) / 18, 1e-4);
  EXPECT_EQ(TextOf(lc->T_CoinsCount), std::to_string(Coins()));
  EXPECT_TRUE(Tap(lc->NextBtn->gameObject())) << "the complete page takes taps again";
}

TEST_F(MagicBox, DrawsPayCoinsSevenTimesInTenWithEveryCountOfEachKind) {
  // Many draws of the open box's own payout routine, one a frame, from fixed seeds: the share
  // of coin bonuses sits at 7 in 10 and every coin count 1..5 and star count 1..3 comes up.
  StaticVariables::_iStarsCollected = 18;
  Complete(3, 0, 0);
  RunToPage(4.6f);
  MagicBoxHandler* box = Box();
  ASSERT_TRUE(Shown(box->MagicBoxObj));
  constexpr int kDraws = 300;
  for (const uint64_t seed : {2024u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Seeded after the page is up, so random numbers used while loading and opening can't shift
    // the sequence being measured.
    Random::InitState(seed);
    int coinDraws = 0;
    std::set<int> coinCounts, starCounts;
    for (int k = 0; k < kDraws; ++k) {
      // Starting the routine directly skips the tap, its star cost and the wait for the payout.
      // Draws therefore overlap, and the loop reads only the chosen object and its count, never
      // the totals.
      box->StartCoroutine(box->ActivateBonusObj(0));
      engine.RunFrames(1, kFrame);
      const bool coins = box->BonusObj.Get() == box->BonusTypes[0].Get();
      // Without this guard, a missing or unexpected bonus object would be counted as a star draw
      // and distort the share.
      ASSERT_TRUE(coins || box->BonusObj.Get() == box->BonusTypes[1].Get());
      coinDraws += coins;
      (coins ? coinCounts : starCounts).insert(box->BonusCount);
    }
    const float share = float(coinDraws) / kDraws;
    // The expected 210 coin draws have some slack: 193 to 227 of the 300 pass. The fixed seed
    // keeps the outcome repeatable, so changing the number or order of random calls in the routine
    // can move the result.
    EXPECT_GT(share, 0.64f) << coinDraws << " coin bonuses in " << kDraws;
    EXPECT_LT(share, 0.76f) << coinDraws << " coin bonuses in " << kDraws;
    EXPECT_EQ(coinCounts, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(starCounts, (std::set<int>{1, 2, 3}));
  }
}

TEST_F(MagicBox, ThreeRefillsForVideosThenTheFourthOfferIsDead) {
  WithAds(0.3f, 1);  // every video closed early: a refill is granted whatever the outcome
  StaticVariables::_iStarsCollected = 20;
  Load(3, false);
  Run(0.5f);
  MagicBoxHandler* box = Box();
  box->Open();
  Run(1);
  // A running expectation kept apart from the game's count. A set with star bonuses of +1 and +3
  // and one coin bonus goes 20 - 18 + 4 = 6, and the refill then makes it 24.
  int stars = 20;
  for (int set = 1; set <= 4; ++set) {
    SCOPED_TRACE("set " + std::to_string(set));
    for (int tap = 0; tap < 3; ++tap) {
      const Bonus b = TapAndCollect();
      stars += -6 + (b.coins ? 0 : b.amount);
    }
    EXPECT_EQ(Stars(), stars);
    ASSERT_TRUE(Shown(box->ClaimBtn));
    const bool live = set <= 3;
    EXPECT_EQ(box->ClaimBtn->GetComponent<Button>()->interactable, live);
    EXPECT_EQ(Shown(box->G_GetMoreStars), live);
    EXPECT_FALSE(Shown(box->HelpHandImg));
    if (!live) {
      EXPECT_FALSE(Tap(box->ClaimBtn)) << "a dead offer takes no tap";
      // Calls the handler behind the disabled button, so the limit of three refills must hold in
      // the handler as well as in the button's state.
      box->ClaimBtnClick();
      Run(2);
      EXPECT_EQ(Stars(), stars) << "and grants nothing when reached another way";
      break;
    }
    ASSERT_TRUE(Tap(box->ClaimBtn));
    // Waits for the offer to vanish instead of a fixed time, since the refill arrives only when
    // the video is over.
    RunUntil([&] { return !Shown(box->ClaimBtn); }, 3);
    stars += 18;
    EXPECT_EQ(Stars(), stars) << "a refill adds 18 stars";
    // A refill moves both counts together, unlike a star bonus, which raises only the current one.
    // Resetting the gift count then gives the next set its full three taps.
    EXPECT_EQ(int(StaticVariables::_iStarsPrevCollected), stars);
    EXPECT_EQ(box->RecievedGiftCount, 0);
    EXPECT_FALSE(Shown(box->NoThanksBtn));
    EXPECT_TRUE(Shown(box->HelpHandImg));
  }
  ASSERT_TRUE(Tap(box->NoThanksBtn)) << "no thanks still closes";
  EXPECT_FALSE(Shown(box->MagicBoxObj));
}

TEST_F(MagicBox, OpeningShortOfTheChestLetsTheCountGoNegative) {
  StaticVariables::_iStarsCollected = 4;
  Load(3, false);
  Run(0.5f);
  Box()->Open();
  Run(1);
  ASSERT_TRUE(Tap(Trigger()));
  // Stops before the 2 s payout, so a star bonus can't lift the count and hide the result: 4 - 6 =
  // -2.
  Run(0.6f);
  EXPECT_EQ(Stars(), -2);
  EXPECT_EQ(TextOf(Box()->StarsCount), "-2/18");
}

// Finds the offered model and the shop's selected card by searching the live scene, so tests see
// what the player would see instead of trusting the page's own index.
class NewCharacter : public EndPageScenario {
 protected:
  NewSkinUnlockPageHandler* Page() const { return NewSkinUnlockPageHandler::Instance.Get(); }
  /// The model on offer, under the page.
  GameObject* Model() const {
    // A replaced model can still be listed among the children while it is being destroyed, so it
    // is skipped; otherwise the old model could be returned for the new offer.
    for (const auto& c : Page()->MainPage->children())
      if (c->GetComponent<ChangeAnimator>() && !c->IsDestroying()) return c.get();
    return nullptr;
  }
  /// Which card of the complete page's shop wears the selected label (-1: none, -2: several).
  static int SelectedCard() {
    // The first label found sets the card's index and a second turns it into -2, which further
    // labels leave alone. Empty slots in the list are skipped.
    int selected = -1;
    for (const auto& card : UpgradeController::Instance->UpgradePlayersBtnsList)
      if (card && card->SelectedTxtObj && card->SelectedTxtObj->activeSelf())
        selected = selected == -1 ? card->Index : -2;
    return selected;
  }
  void Unlock(std::initializer_list<int> characters) {
    for (int i : characters) StaticVariables::SetPlayerUnlocked(i, true);
  }
};

TEST_F(NewCharacter, TheLowestLockedCharacterIsOfferedAndAClosedVideoStillUnlocksIt) {
  WithAds(0.3f, 1);
  // Leaves a gap at 5 with 6 already unlocked, so the page must search for the lowest locked
  // index; counting the unlocked characters would give 6, and taking the one after the highest
  // would give 7.
  Unlock({0, 1, 2, 3, 4, 6});
  Complete(20, 1, 0);
  RunToPage(3.6f);
  NewSkinUnlockPageHandler* page = Page();
  ASSERT_TRUE(Shown(page->MainPage)) << "level 20 first time";
  EXPECT_EQ(page->LockedPlayerIndex, 5);
  GameObject* model = Model();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform().localScale, Vec3(150));
  EXPECT_EQ(model->transform().localPosition, Vec3(0, -200, -100));
  EXPECT_TRUE(model->GetComponent<ChangeAnimator>()->IsUpgradePage) << "the model dances";
  EXPECT_TRUE(Shown(page->B_Claim));
  EXPECT_TRUE(Shown(page->B_NoThans));
  EXPECT_FALSE(Shown(page->B_GetFree));
  // The complete page's upgrade block is hidden by scaling it to zero, not by deactivating it, so
  // closing the bonus page has to restore the scale to 1.
  EXPECT_EQ(lc->LCUpgradeSetup->transform().localScale, Vec3(0));
  EXPECT_TRUE(page->MainPage->GetComponent<Animator>()->enabled());
  Run(3.1f);
  EXPECT_FALSE(page->MainPage->GetComponent<Animator>()->enabled()) << "the entrance stops after 3 s";

  EXPECT_EQ(SelectedCard(), 0);
  ASSERT_TRUE(Tap(page->B_Claim));
  EXPECT_FALSE(StaticVariables::IsPlayerUnlocked(5)) << "nothing before the video ends";
  RunUntil([&] { return !Shown(page->MainPage); }, 3);
  EXPECT_FALSE(Shown(page->MainPage));
  EXPECT_TRUE(StaticVariables::IsPlayerUnlocked(5));
  // The saved key counts from one, so character index 5 is stored as "Player6".
  EXPECT_EQ(PlayerPrefs::GetInt("Player6", 0), 1);
  EXPECT_EQ(int(StaticVariables::_iSelectedPlayer), 5) << "claiming selects the character";
  EXPECT_EQ(SelectedCard(), 5) << "and the shop's label moves to its card";
  EXPECT_EQ(lc->LCUpgradeSetup->transform().localScale, Vec3(1));
  EXPECT_FALSE(Shown(MagicBoxHandler::Instance->MagicBoxObj));
}

// The page names its offer, and the complete page's Next is off the screen while it is up
// (and while the magic box is): it comes back live and pulsing when the bonus page closes.
TEST_F(NewCharacter, ThePageNamesTheCharacterAndNextWaitsOffTheScreen) {
  Unlock({0, 1, 2, 3, 4});
  Complete(20, 1, 0);
  RunToPage(3.6f);
  NewSkinUnlockPageHandler* page = Page();
  ASSERT_TRUE(Shown(page->MainPage));
  ASSERT_EQ(page->LockedPlayerIndex, 5);
  EXPECT_EQ(TextOf(page->T_CharacterName), "CLOWN");
  EXPECT_TRUE(page->T_CharacterName->gameObject().activeInHierarchy());
  EXPECT_FALSE(lc->NextBtn->gameObject().activeInHierarchy()) << "no live NEXT beside the new-character page";
  Run(1);
  ASSERT_TRUE(Tap(page->B_NoThans));
  EXPECT_TRUE(lc->NextBtn->gameObject().activeInHierarchy());
  EXPECT_TRUE(lc->NextBtn->interactable);
  Run(0.3f);
  EXPECT_GT(lc->NextBtn->gameObject().transform().localScale.x, 1.001f) << "Next pulses again";
  EXPECT_TRUE(Tap(lc->NextBtn->gameObject()));
}

// None of the complete page's other controls shares the screen with the new-character page
// as it grows in: a finger on PLAY AGAIN +250 GOLD (or retry, like, the video) meets the
// bonus page, not the control; they come back at rest as the page closes.
TEST_F(NewCharacter, ThePagesOtherControlsWaitOffTheScreenToo) {
  Unlock({0, 1, 2, 3, 4});
  Complete(20, 1, 0);
  Transform* lcPage = &lc->LCObj->transform();
  GameObject* again = &lcPage->Find("PlayAgainGold")->gameObject();
  RunToPage(3.45f);  // PLAY AGAIN is about to pop in, the bonus page about to grow in
  ASSERT_TRUE(again->activeInHierarchy());
  // The default of -1 keeps a key that was never written distinct from a stored balance of 0.
  const int before = PlayerPrefs::GetInt("Gold", -1);
  const CanvasViewport view = CanvasViewport::Fit(Input::screenWidth(), Input::screenHeight());
  // The screen point is worked out while the button is still active and kept for later. The press
  // then goes to that point through the raw pointer, so whatever lies on top receives it, as with
  // a real finger.
  const Vec2 at = view.ToScreen(again->GetComponentInParent<Canvas>()->CentreOf(*again));
  RunToPage(3.7f);  // the bonus page is growing in
  ASSERT_TRUE(Shown(Page()->MainPage));
  for (const char* name : {"PlayAgainGold", "Retry", "Like", "WatchNGet"})
    EXPECT_FALSE(lcPage->Find(name)->gameObject().activeInHierarchy()) << name << " is off the screen";
  Pointer().PressPointer(at);
  engine.RunFrames(2, kFrame);
  Pointer().ReleasePointer(at);
  engine.RunFrames(2, kFrame);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold", -1), before) << "the tap banked no gold";
  EXPECT_TRUE(GameManager::Instance) << "and opened no level";
  Run(1);
  ASSERT_TRUE(Tap(Page()->B_NoThans));
  for (const char* name : {"PlayAgainGold", "Retry", "Like", "WatchNGet"}) {
    GameObject& o = lcPage->Find(name)->gameObject();
    EXPECT_TRUE(o.activeInHierarchy()) << name << " is back";
    EXPECT_EQ(o.transform().localScale, Vec3(1)) << name << " at rest, not popping in again";
  }
  EXPECT_TRUE(Tap(again)) << "PLAY AGAIN takes its first tap once the bonus page is gone";
}

TEST_F(NewCharacter, WithNoVideoToShowClaimUnlocksNothingAndThePageStays) {
  WithAds();
  TestAdSystem::Behaviour("AdMob", AdKind::Rewarded).fill = false;
  Load(2, false);
  Run(1);
  NewSkinUnlockPageHandler* page = Page();
  page->Open(false);
  Run(1);
  ASSERT_TRUE(Tap(page->B_Claim));
  // Leaves time for a late result to arrive before checking that the offer is unchanged and
  // character 1 is still locked.
  Run(3);
  EXPECT_TRUE(Shown(page->MainPage));
  EXPECT_TRUE(Shown(page->B_Claim));
  EXPECT_TRUE(Shown(page->B_NoThans));
  EXPECT_FALSE(StaticVariables::IsPlayerUnlocked(1));
  ASSERT_TRUE(Tap(page->B_NoThans));
  EXPECT_FALSE(Shown(page->MainPage));
}

TEST_F(NewCharacter, NoThanksUnlocksNothingAndGetFreeUnlocksAtOnce) {
  Load(2, false);
  Run(0.5f);
  NewSkinUnlockPageHandler* page = Page();
  page->Open(false);
  EXPECT_EQ(page->LockedPlayerIndex, 1);
  Run(1);  // the entrance is over
  ASSERT_TRUE(Tap(page->B_NoThans));
  EXPECT_FALSE(Shown(page->MainPage));
  EXPECT_FALSE(StaticVariables::IsPlayerUnlocked(1));
  EXPECT_EQ(int(StaticVariables::_iSelectedPlayer), 0);

  page->Open(true);
  EXPECT_TRUE(Shown(page->B_GetFree));
  EXPECT_FALSE(Shown(page->B_Claim));
  EXPECT_FALSE(Shown(page->B_NoThans));
  int models = 0;
  // No frame has run since the second Open, so a model on its way out may still be listed; only
  // those not being destroyed are counted.
  for (const auto& c : page->MainPage->children()) models += c->GetComponent<ChangeAnimator>() && !c->IsDestroying();
  EXPECT_EQ(models, 1) << "a second offer replaces the first model";
  Run(1);
  ASSERT_TRUE(Tap(page->B_GetFree));
  EXPECT_TRUE(StaticVariables::IsPlayerUnlocked(1));
  EXPECT_EQ(int(StaticVariables::_iSelectedPlayer), 1);
  EXPECT_FALSE(Shown(page->MainPage));
}

TEST_F(NewCharacter, WithEveryCharacterUnlockedThePageClosesAtOnce) {
  for (int i = 0; i < StaticVariables::CharacterCount; ++i) StaticVariables::SetPlayerUnlocked(i, true);
  Load(2, false);
  Run(0.5f);
  // Puts the block in its hidden state first, so the scale of 1 checked below shows that Open
  // restored it even with nobody to offer.
  LevelCompleteHandler::Instance->LCUpgradeSetup->transform().localScale = Vec3(0);
  Page()->Open(false);
  EXPECT_TRUE(Log::Contains("------- All Players are Unlocked"));
  EXPECT_FALSE(Shown(Page()->MainPage));
  EXPECT_EQ(LevelCompleteHandler::Instance->LCUpgradeSetup->transform().localScale, Vec3(1));
  EXPECT_EQ(Model(), nullptr);
}

// The complete page and its bonus pages reach each other through typed entries the pages bind
// as the game scene wakes; the shop reaches the level's character models, and the course pieces
// the level controller, the same way. Once the scene is gone every entry reads unbound, and a
// call to one logs the missing page and carries on.
class PageEntries : public EndPageScenario {};

TEST_F(PageEntries, TheGameSceneBindsThemAndTakesThemAwayWithIt) {
  struct Entry {
    const char* name;
    // The hooks have different signatures, so each is wrapped in a lambda without captures, which
    // converts to this plain function pointer and lets one loop check them all.
    bool (*bound)();
  };
  const Entry entries[] = {
      {"OpenNewCharacterPage", [] { return GameHooks::OpenNewCharacterPage.Bound(); }},
      {"OpenMagicBox", [] { return GameHooks::OpenMagicBox.Bound(); }},
      {"NewCharacterPageClosed", [] { return GameHooks::NewCharacterPageClosed.Bound(); }},
      {"MagicBoxClosed", [] { return GameHooks::MagicBoxClosed.Bound(); }},
      {"CharacterModels", [] { return GameHooks::CharacterModels.Bound(); }},
      {"CrowdExplodes", [] { return GameHooks::CrowdExplodes.Bound(); }},
      {"RunnerJoins", [] { return GameHooks::RunnerJoins.Bound(); }},
      {"SideFree", [] { return GameHooks::SideFree.Bound(); }},
      {"LevelStarted", [] { return GameHooks::LevelStarted.Bound(); }},
  };
  {
    Load(10, false);
    Run(0.5f);
    for (const Entry& e : entries) EXPECT_TRUE(e.bound()) << e.name;
    const auto* models = GameHooks::CharacterModels.Ask(nullptr);
    ASSERT_NE(models, nullptr);
    EXPECT_EQ(models, &GameManager::Instance->availableModels) << "the level controller's own list";
    // Ask takes the fallback first and the hook's own arguments after it. Comparing addresses
    // shows that the caller gets the level controller's own flag for that side, not a copy.
    EXPECT_EQ(GameHooks::SideFree.Ask(nullptr, true), &gm->CanMoveRight);
    EXPECT_EQ(GameHooks::SideFree.Ask(nullptr, false), &gm->CanMoveLeft);

    SceneManager::LoadSceneNow("MenuScene");
    engine.RunFrames(2, kFrame);
    for (const Entry& e : entries) EXPECT_FALSE(e.bound()) << e.name << " outlives the game scene";
    // Cleared so that the message found below can only come from the call that follows.
    Log::Clear();
    EXPECT_FALSE(GameHooks::OpenMagicBox());
    EXPECT_TRUE(Log::Contains("------ no MagicBoxHandler in the scene"));
    EXPECT_EQ(GameHooks::CharacterModels.Ask(nullptr), nullptr);
  }
}

}  // namespace
}  // namespace fr::test
