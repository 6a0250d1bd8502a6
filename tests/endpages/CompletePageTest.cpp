// The level-complete page on the real game scene: its sequence by the clock, the stars of a
// race, the bonus page a level earns, and where Next, Retry and the video button lead.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "EndPageScenario.h"
#include "menus/UpgradeBtnsController.h"
#include "menus/UpgradeController.h"
#include "platform/render/CanvasPainter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Toast.h"

namespace fr::test {
namespace {

// Ends a level, moves the page's clock to chosen moments and compares what is shown, playing and
// stored with what is due by then. Complete sets the pickups, ends the level and leaves lc on the
// open page; the race test ends its level itself, because Complete turns any level into a normal
// one. Stored stars and coins are set before the level ends, since the page starts from them.
// RunToPage only moves forward, so the times within a test must rise. After a tap that loads a new
// scene gm is renewed, but lc still belongs to the old page.
class CompletePage : public EndPageScenario {
 protected:
  /// Copies of the page's flying coin on the page.
  int FlyingCoins() const {
    // The copies are siblings of the template coinRef and are told apart by name: rfind(name, 0)
    // == 0 holds only when the name begins with the template's. The template itself and coins
    // already being destroyed are left out, so the count drops as soon as a coin's life ends.
    int n = 0;
    for (const auto& c : lc->coinRef->parent()->children())
      if (c.get() != lc->coinRef.Get() && c->activeSelf() && c->name.rfind(lc->coinRef->name, 0) == 0 &&
          !c->IsDestroying())
        ++n;
    return n;
  }
  bool EffectShown(int i) const { return Shown(lc->starsEffects[size_t(i)]); }
  /// An object of the complete page's canvas by its path below the canvas root.
  GameObject* PageChild(std::string_view path) const {
    // A wrong path gives null, which Tap answers with false, so a moved or renamed button fails
    // the test's assertion instead of crashing it.
    Transform* t = lc->gameObject().transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
};

TEST_F(CompletePage, SequenceRunsByTheClockAndPaysTwentyFivePerCourseCoin) {
  StaticVariables::StoreCoins = 100;
  StaticVariables::_iStarsCollected = 15;
  // The bar starts from the previous count and fills to the new one: 15 stored plus the 3 of this
  // level makes 18 of 18, so the bar has 15/18 to 1 to travel.
  StaticVariables::_iStarsPrevCollected = 15;
  Complete(3, 3, 7);
  // RunToPage stops on the first frame at or past its mark, so it can overshoot by almost a frame.
  // Two frames of margin keep the early check before the beat and give the late check time to see
  // its effect.
  const float early = 2 * kFrame, late = 2 * kFrame;

  // At once: the page, the level, the balance as it was, the chest count with this level's stars.
  EXPECT_TRUE(Shown(lc->LCObj));
  EXPECT_EQ(TextOf(lc->T_LevelNo), "LEVEL 3");
  EXPECT_EQ(TextOf(lc->T_CoinsCount), "100");
  EXPECT_EQ(TextOf(lc->StarsCount), "18/18");
  EXPECT_EQ(int(StaticVariables::_iStarsCollected), 18);
  // The label and the stored total already include the new stars, while the bar still stands at
  // the old 15/18 until its own beat.
  EXPECT_NEAR(lc->ChestBoxFillImg->fillAmount, 15.0f / 18, 1e-4);
  EXPECT_FALSE(lc->NextBtn->interactable);
  EXPECT_FALSE(Tap(lc->NextBtn->gameObject())) << "Next takes no tap during the reveal";
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Shown(lc->stars[size_t(i)])) << i;
    EXPECT_FALSE(EffectShown(i)) << i;
  }
  EXPECT_FALSE(UIManager::Instance->joystick->gameObject().activeSelf()) << "the joystick goes with the play view";

  struct Beat {
    float at;
    int effect;  // star burst shown from this moment
    int sound;
  };
  // Each star's burst and its sound share one beat. The burst must be absent just before and
  // present just after, which pins the moment to within a few frames.
  for (Beat b : {Beat{0.5f, 0, 13}, Beat{0.8f, 1, 14}, Beat{1.4f, 2, 15}}) {
    RunToPage(b.at - early);
    EXPECT_FALSE(EffectShown(b.effect)) << "before " << b.at;
    RunToPage(b.at + late);
    EXPECT_TRUE(EffectShown(b.effect)) << "after " << b.at;
    EXPECT_TRUE(SoundPlaying(b.sound)) << "star sound " << b.sound;
  }
  EXPECT_EQ(FlyingCoins(), 20) << "the coin shower at 1.4 s";

  RunToPage(2.0f - early);
  EXPECT_NEAR(lc->ChestBoxFillImg->fillAmount, 15.0f / 18, 1e-4);
  // A quarter of a second into the fill the bar must be strictly between its ends, which shows
  // that it moves gradually and does not jump to full.
  RunToPage(2.25f);
  EXPECT_GT(lc->ChestBoxFillImg->fillAmount, 15.0f / 18 + 0.01f) << "the chest bar fills from 2 s";
  EXPECT_LT(lc->ChestBoxFillImg->fillAmount, 0.99f);
  RunToPage(2.6f);
  EXPECT_FLOAT_EQ(lc->ChestBoxFillImg->fillAmount, 1.0f);
  // The previous count catches up once the bar has filled, so the next page would start its bar
  // from 18.
  EXPECT_EQ(int(StaticVariables::_iStarsPrevCollected), 18);

  // The coins fly from 1.4 s, but the balance must not change before 3.4 s; then 7 coins at 25
  // each turn 100 into 275, in the store and on the label alike.
  RunToPage(3.4f - early);
  EXPECT_EQ(int(StaticVariables::StoreCoins), 100);
  RunToPage(3.4f + late);
  EXPECT_EQ(int(StaticVariables::StoreCoins), 100 + 7 * 25);
  EXPECT_EQ(TextOf(lc->T_CoinsCount), "275");

  EXPECT_FALSE(lc->NextBtn->interactable);
  RunToPage(3.5f + late);
  EXPECT_TRUE(lc->NextBtn->interactable) << "Next at 3.5 s";
  EXPECT_TRUE(Shown(lc->StarInAnimObj));
  EXPECT_FALSE(lc->LCObj->GetComponent<Animator>()->enabled()) << "the entrance stops";
  EXPECT_FALSE(Shown(MagicBoxHandler::Instance->MagicBoxObj));
  // The shop block keeps its full scale until the box opens. It is hidden by a scale of 0, not by
  // being switched off, so the scale is what has to be checked.
  EXPECT_EQ(lc->LCUpgradeSetup->transform().localScale, Vec3(1));

  RunToPage(4.0f - early);
  EXPECT_FALSE(Shown(MagicBoxHandler::Instance->MagicBoxObj));
  RunToPage(4.0f + late);
  EXPECT_TRUE(Shown(MagicBoxHandler::Instance->MagicBoxObj)) << "the magic box at 4.0 s with 18 stars";
  EXPECT_EQ(lc->LCUpgradeSetup->transform().localScale, Vec3(0)) << "the box covers the shop block";
  EXPECT_FALSE(Shown(NewSkinUnlockPageHandler::Instance->MainPage));
  RunToPage(4.4f + late);
  EXPECT_EQ(FlyingCoins(), 0) << "each coin lives 3 s";
}

// The coin shower bursts out around the stars and the coins are still to be seen when they
// reach the balance.
TEST_F(CompletePage, TheCoinShowerSpreadsAndVisiblyReachesTheBalance) {
  // The shower is 20 coins here with 4 picked up, just as it is with 7 in the test above: its size
  // does not follow the pickups.
  Complete(3, 2, 4);
  // The same filter as FlyingCoins, but it hands back the objects so that their positions can be
  // read. The list is taken anew for each moment, because pointers from an earlier one may belong
  // to coins destroyed since.
  auto coins = [&] {
    std::vector<GameObject*> out;
    for (const auto& c : lc->coinRef->parent()->children())
      if (c.get() != lc->coinRef.Get() && c->activeSelf() && c->name.rfind(lc->coinRef->name, 0) == 0 &&
          !c->IsDestroying())
        out.push_back(c.get());
    return out;
  };
  RunToPage(1.6f);
  const auto burst = coins();
  ASSERT_EQ(burst.size(), 20u);
  const Vec3 from = lc->creationPoint->transform().position();
  float farthest = 0;
  for (GameObject* c : burst) farthest = std::max(farthest, glm::length(c->transform().position() - from));
  EXPECT_GT(farthest, 100.0f) << "the coins appear spread around the stars, not in one spot";

  RunToPage(3.7f + 2 * kFrame);  // every coin has landed (the last 2.3 s after the shower at 1.4 s)
  const Vec3 to = lc->destinatioPoint->transform().position();
  int arrivedVisible = 0;
  // A coin counts as seen arriving when it is within 5 units of the balance and its alpha is still
  // above 0.3; one that faded out on the way does not count.
  for (GameObject* c : coins()) {
    Image* img = c->GetComponent<Image>();
    if (glm::length(c->transform().position() - to) < 5.0f && img && img->color.a > 0.3f) ++arrivedVisible;
  }
  EXPECT_GE(arrivedVisible, 10) << "most coins are seen arriving at the balance";
}

// One finished level: the stored state before it, what was picked up, and what the page must show.
// The label may pass 18 while the bar may not: 30 + 1 stars read 31/18 with a fill of 1.
struct BonusCase {
  const char* name;
  int level;
  int starsBefore;  // chest stars before the level
  int levelStars;   // stars picked up on the course
  // Stored as _iLastPlayedLevel. When it already equals the level played, the character has been
  // offered before and is not offered again.
  int lastTenth;    // "LastPlayerLevel"
  bool allUnlocked;
  bool newCharacter;  // the new-character page opens
  bool magicBox;      // the magic box opens
  const char* count;  // the chest label
  float fill;         // the chest bar at 4.5 s
};

class BonusChoice : public CompletePage, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusChoice, TenthLevelsOfferACharacterOnceAndAFullChestOpensTheBox) {
  const BonusCase& c = GetParam();
  StaticVariables::_iStarsCollected = c.starsBefore;
  // Both counts start equal, so the only stars the bar has to add are those of this level.
  StaticVariables::_iStarsPrevCollected = c.starsBefore;
  StaticVariables::_iLastPlayedLevel = c.lastTenth;
  if (c.allUnlocked)
    for (int i = 0; i < StaticVariables::CharacterCount; ++i) StaticVariables::SetPlayerUnlocked(i, true);
  Complete(c.level, c.levelStars, 0);
  // By 4.5 s the bar has filled and the box, due at 4.0 s, would have opened, so a page still
  // hidden now was not earned.
  RunToPage(4.5f);
  EXPECT_EQ(Shown(NewSkinUnlockPageHandler::Instance->MainPage), c.newCharacter);
  EXPECT_EQ(Shown(MagicBoxHandler::Instance->MagicBoxObj), c.magicBox);
  EXPECT_EQ(TextOf(lc->StarsCount), c.count);
  EXPECT_NEAR(lc->ChestBoxFillImg->fillAmount, c.fill, 1e-4);
  EXPECT_EQ(lc->LCUpgradeSetup->transform().localScale, Vec3(c.newCharacter || c.magicBox ? 0.0f : 1.0f));
  // Only an offered character moves the marker, here from 1 to 20. A tenth level that offers
  // nothing leaves it as it was.
  EXPECT_EQ(int(StaticVariables::_iLastPlayedLevel), c.newCharacter ? c.level : c.lastTenth);
  EXPECT_TRUE(lc->NextBtn->interactable);
}

// The first three cases all fill the chest with 16 + 2 = 18 at level 20, and differ only in the
// marker and the unlocked characters. The character page wins over the box, and with every
// character unlocked neither opens. The names become test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BonusChoice,
    ::testing::Values(
        BonusCase{"level20_first_time_offers_a_character_even_with_a_full_chest", 20, 16, 2, 1, false, true, false,
                  "18/18", 1},
        BonusCase{"level20_again_opens_the_box_instead", 20, 16, 2, 20, false, false, true, "18/18", 1},
        BonusCase{"all_characters_unlocked_a_tenth_level_opens_nothing", 20, 16, 2, 1, true, false, false, "18/18", 1},
        BonusCase{"no_new_stars_the_bar_shows_the_count_as_it_stands", 7, 5, 0, 1, false, false, false, "5/18",
                  5.0f / 18},
        BonusCase{"more_than_the_chest_holds_the_bar_stops_full", 8, 30, 1, 1, false, false, true, "31/18", 1},
        BonusCase{"short_of_the_chest_no_box", 9, 10, 3, 1, false, false, false, "13/18", 13.0f / 18}),
    [](const auto& p) { return std::string(p.param.name); });

class RaceStars : public CompletePage, public ::testing::WithParamInterface<int> {};

TEST_P(RaceStars, ARaceGivesStarsByRankWhateverWasPickedUp) {
  const int rank = GetParam();
  StaticVariables::_iStarsCollected = 4;
  Load(5, false);
  Start();
  gm->levelTypeRef = LevelType::Race;
  // Three picked-up stars are planted so that ranks 2 and 3 show the count being replaced: they
  // must end with 2 and 1.
  gm->CollectedStarsCount = 3;
  DistanceMeter* meter = Lead()->GetComponent<DistanceMeter>();
  // The finishing place is read from the lead's distance meter, so one is added when the lead has
  // none. It is set directly before EndGame, with no frame run between.
  if (!meter) meter = Lead()->gameObject().AddComponent<DistanceMeter>();
  meter->positionInRace = rank;
  gm->EndGame(Lead());
  RunUntil([&] { return CompleteOpen(); }, 5);
  ASSERT_TRUE(CompleteOpen());
  lc = LevelCompleteHandler::Instance.Get();
  // First place gives 3 stars, second 2 and third 1. From a stored 4, second place therefore ends
  // at 6 and the label reads 6/18.
  const int stars = 4 - rank;
  EXPECT_EQ(gm->CollectedStarsCount, stars);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(lc->stars[size_t(i)]), i < stars) << "star " << i;
  EXPECT_EQ(int(StaticVariables::_iStarsCollected), 4 + stars);
  EXPECT_EQ(TextOf(lc->StarsCount), std::to_string(4 + stars) + "/18");
  RunToPage(1.5f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(EffectShown(i), i < stars) << "burst " << i;
}

INSTANTIATE_TEST_SUITE_P(Ranks, RaceStars, ::testing::Values(1, 2, 3));

struct NextCase {
  const char* name;
  int level;
  bool withAds;
  int next;
};

class NextButton : public CompletePage, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextButton, NextAdvancesTheLevelAndLevel65PlaysAgain) {
  const NextCase& c = GetParam();
  // The ad manager has to exist before the level loads, as it lives on from the first scene into
  // the next.
  if (c.withAds) WithAds();
  Complete(c.level, 1, 0);
  RunToPage(3.6f);
  // The Ref turns null when its scene's controller is destroyed, and RunUntilReloaded waits for
  // exactly that, so it must be taken before the tap.
  const Ref<GameManager> scene = GameManager::Instance;
  ASSERT_TRUE(Tap(lc->NextBtn->gameObject()));
  ASSERT_NE(RunUntilReloaded(scene, 1), nullptr) << "Next loads the game scene";
  EXPECT_EQ(gm->CurrentLevel, c.next);
  EXPECT_EQ(int(StaticVariables::_iSelectedLevel), c.next);
  // Level 4 moves both the selected and the unlocked level to 5; on 65, the last level, both stay
  // at 65.
  EXPECT_EQ(int(StaticVariables::_iUnlockedLevel), c.next);
  EXPECT_FALSE(CompleteOpen()) << "a fresh page in the new scene";
  if (!c.withAds) return;
  // The page's report to the ad manager names the level just played, the last level too
  // (where Next leaves the store on it).
  std::ifstream in(Analytics::LogFile());
  // Later matches overwrite earlier ones, so the newest report is kept. With no match the string
  // stays empty and the search below fails.
  std::string complete;
  for (std::string line; std::getline(in, line);)
    if (line.find("\"content_type\":\"Level Complete\"") != std::string::npos) complete = line;
  // The closing quote is part of the search, so Level12 cannot be satisfied by a longer number
  // that begins with 12.
  EXPECT_NE(complete.find("\"level_name\":\"Level" + std::to_string(c.level) + "\""), std::string::npos) << complete;
}

INSTANTIATE_TEST_SUITE_P(Cases, NextButton,
                         ::testing::Values(NextCase{"level4", 4, false, 5}, NextCase{"level65", 65, false, 65},
                                           NextCase{"level12_with_ads", 12, true, 13},
                                           NextCase{"level65_with_ads", 65, true, 65}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CompletePage, NotEnoughCoinsShowsClearOfNextAndOfTheBuyButtonTapped) {
  Complete(1, 0, 0);
  RunToPage(5);
  ASSERT_TRUE(lc->NextBtn->interactable);
  UpgradeController* shop = UpgradeController::Instance.Get();
  ASSERT_NE(shop, nullptr);
  GameObject* buy = nullptr;  // a buy button on show that the balance cannot pay
  for (const Ref<UpgradeBtnsController>& card : shop->UpgradePlayersBtnsList)
    if (card && card->BuyBtn && card->BuyBtn->activeInHierarchy() &&
        StaticVariables::PlayerCost[size_t(card->Index)] > StaticVariables::StoreCoins) {
      buy = card->BuyBtn.Get();
      break;
    }
  // Without a visible button that costs more than the balance there would be no toast to measure,
  // so the test stops here.
  ASSERT_NE(buy, nullptr);
  ASSERT_TRUE(Tap(buy));
  ASSERT_EQ(Toast::Current(), "NOT ENOUGH COINS");

  CanvasPainter painter;
  Toast::Paint(painter);
  ASSERT_GE(painter.commands().size(), 2u);
  // The plate is the first command painted. Its corners 0 and 2 are opposite each other, which
  // gives the rectangle as long as the plate is not rotated.
  const CanvasCommand& plate = painter.commands()[0];
  ASSERT_EQ(plate.kind, CanvasCommand::Kind::Sprite);
  const CanvasCorners& q = plate.corners;
  const CanvasRect toast{q[0].x, q[0].y, q[2].x - q[0].x, q[2].y - q[0].y};
  // An image's size ignores scaling, so the scales of the object and its parents below the canvas
  // are multiplied in: a width of 200 under a parent scaled 0.5 is drawn 100 wide.
  auto drawn = [](GameObject& o) {
    const Canvas* canvas = o.GetComponentInParent<Canvas>();
    Vec2 scale(1, 1);
    for (const GameObject* p = &o; p && p != &canvas->gameObject(); p = p->parent())
      scale *= Vec2(p->transform().localScale);
    const Vec2 c = canvas->CentreOf(o), s = o.GetComponent<Image>()->size * scale;
    return CanvasRect{c.x - s.x / 2, c.y - s.y / 2, s.x, s.y};
  };
  // The comparisons are strict, so rectangles that merely touch do not overlap: 0 to 10 and 10 to
  // 20 are clear of each other.
  auto overlap = [](const CanvasRect& a, const CanvasRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  EXPECT_FALSE(overlap(toast, drawn(lc->NextBtn->gameObject()))) << "the toast covers NEXT";
  EXPECT_FALSE(overlap(toast, drawn(*buy))) << "the toast covers the button tapped";
  // The toast is shared static state and would otherwise still be up when the next test begins.
  Toast::Hide();
}

TEST_F(CompletePage, RetryPlaysTheSameLevelAgain) {
  Complete(6, 2, 3);
  // Past the payment at 3.4 s, so the 3 coins have already brought 3 * 25 = 75 when the level is
  // replayed.
  RunToPage(3.6f);
  const Ref<GameManager> scene = GameManager::Instance;
  ASSERT_TRUE(Tap(PageChild("LCPage/Retry")));
  ASSERT_NE(RunUntilReloaded(scene, 1), nullptr);
  EXPECT_EQ(gm->CurrentLevel, 6);
  EXPECT_EQ(int(StaticVariables::StoreCoins), 75) << "the coins of the level stay paid";
}

struct VideoCase {
  const char* name;
  bool withAds;
  // Seconds until the player closes the video, below 0 for watching to the end; it has no effect
  // without ads.
  float closeAfter;
  int paid;
};

class CompleteVideo : public CompletePage, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(CompleteVideo, TheVideoButtonPaysAThousandOnlyForAWatchedVideo) {
  const VideoCase& c = GetParam();
  if (c.withAds) WithAds(c.closeAfter, 1);
  // No coins are picked up because the run below passes the 3.4 s payment, which would otherwise
  // be mixed into the video's reward.
  Complete(2, 0, 0);
  RunToPage(2.5f);  // the button has grown in
  const int before = StaticVariables::StoreCoins;
  ASSERT_TRUE(Tap(lc->WatchNGetBtn));
  if (c.withAds) {
    EXPECT_NE(TestAdSystem::Showing(), nullptr) << "a video is on screen";
  }
  Run(3);
  EXPECT_EQ(StaticVariables::StoreCoins - before, c.paid);
  EXPECT_EQ(TextOf(lc->T_CoinsCount), std::to_string(before + c.paid));
  EXPECT_TRUE(Shown(lc->WatchNGetBtn)) << "the button stays";
}

// A video lasts 1 s, so closing it at 0.3 s cuts it short and pays nothing.
INSTANTIATE_TEST_SUITE_P(Cases, CompleteVideo,
                         ::testing::Values(VideoCase{"no_ad_manager_pays_at_once", false, -1, 1000},
                                           VideoCase{"watched", true, -1, 1000},
                                           VideoCase{"closed_early", true, 0.3f, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace fr::test
