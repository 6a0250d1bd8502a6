// Numbers the game takes from its preference store or from a downloaded document and uses to
// index a table or to pay: a stored turn or index outside its table starts the turn again
// instead of reading past the table, and coins and stars stop at the ends of int's range,
// never wrap, and are never taken down by a reward.
#include <gtest/gtest.h>

#include <climits>
#include <pugixml.hpp>

#include "ProgramRun.h"
#include "ads/FirstSceneWorld.h"
#include "ads/MoreGamesHandler.h"
#include "ads/SocialBtnsController.h"
#include "level/UIManager.h"
#include "menus/CoinReward.h"
#include "menus/SharePopHandler.h"
#include "platform/prefs/SqlitePrefsBackend.h"
#include "prefs/TempDir.h"
#include "progress/StaticVariables.h"

using namespace fr;
using namespace fr::test;

namespace {
/// Stored values no version of the game writes, but an edited or damaged store may hold.
const int kOutOfRange[] = {-1, -7, 4, 5, INT_MIN, INT_MAX};
}  // namespace

TEST(StoredIndices, ASocialTurnOutsideItsFourButtonsStartsAgainAtTheFirst) {
  for (int stored : kOutOfRange) {
    SCOPED_TRACE(stored);
    FirstSceneWorld w;
    PlayerPrefs::SetInt("ScocialBtnType", stored);
    w.Place("Ads/SocialButtons");
    SocialBtnsController* s = SocialBtnsController::instance.Get();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->FacebookBtn.Get()->activeSelf());
    for (GameObject* other : {s->YoutubeBtn.Get(), s->TwitterBtn.Get(), s->InstagramBtn.Get()})
      EXPECT_FALSE(other->activeSelf()) << other->name;
    EXPECT_EQ(PlayerPrefs::GetInt("ScocialBtnType", -100), 1) << "the next turn is stored";
  }
}

TEST(StoredIndices, AMoreGamesIndexOutsideTheListShowsTheFirstGame) {
  for (int stored : {-7, -2, 3, 4, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(stored);
    FirstSceneWorld w;
    AdManager& m = *w.manager;
    w.Place("Ads/MoreGamesStrip");
    MoreGamesHandler* mg = MoreGamesHandler::instance.Get();
    ASSERT_NE(mg, nullptr);
    for (int i = 0; i < 4; ++i) m.MgImgList.push_back(SolidPicture(uint8_t(40 + i)));
    m.MgLinkToList = {"market://details?id=com.other.a", "market://details?id=com.other.b",
                      "market://details?id=com.other.c", "market://details?id=com.other.d"};
    mg->CreateMGList(4);
    PlayerPrefs::SetInt("LastShownMGIndex", stored);
    m.ShowLCMoreGames();
    std::vector<size_t> shown;
    for (size_t i = 0; i < mg->MGList.size(); ++i)
      if (mg->MGList[i].Get()->activeSelf()) shown.push_back(i);
    EXPECT_EQ(shown, std::vector<size_t>{0});
    EXPECT_EQ(PlayerPrefs::GetInt("LastShownMGIndex", -100), 0);
  }
}

// The start page carries the social button, so a bad stored turn met the player at every start.
TEST(StoredIndices, TheMenuStartsOnAStoreFileHoldingABadSocialTurn) {
  test::TempDir dir;
  PlayerPrefs::UseDataDir(dir.Path());
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  PlayerPrefs::SetInt("ScocialBtnType", -1);
  PlayerPrefs::SetBackend(nullptr);
  const ProgramRun run = RunProgram(
      FLOCK_PROGRAM, "--headless --quiet --scene MenuScene --frames 120 --data-dir '" + dir.Path().string() + "'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  PlayerPrefs::UseDataDir(dir.Path());
  EXPECT_EQ(PlayerPrefs::GetInt("ScocialBtnType", -100), 1) << "the turn started again and moved on";
  PlayerPrefs::SetBackend(nullptr);
}

TEST(Balances, CoinsAndStarsStopAtTheTopOfTheRangeAndNoRewardTakesThemDown) {
  PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  Log::Clear();
  // The reward routine every reward path ends in, near the top of the range.
  StaticVariables::StoreCoins = INT_MAX - 100;
  AddCoins(250, RewardDescType::WatchVideo, RewardType::WatchVideoAgain);
  EXPECT_EQ(int(StaticVariables::StoreCoins), INT_MAX);
  AddCoins(INT_MAX, RewardDescType::WatchVideo, RewardType::WatchVideoAgain);
  EXPECT_EQ(int(StaticVariables::StoreCoins), INT_MAX);
  // The level pages, the magic box and the notification reward add with +=.
  StaticVariables::StoreCoins += 25;
  EXPECT_EQ(int(StaticVariables::StoreCoins), INT_MAX);
  StaticVariables::_iStarsCollected = INT_MAX - 1;
  StaticVariables::_iStarsCollected += 3;
  EXPECT_EQ(int(StaticVariables::_iStarsCollected), INT_MAX);
  StaticVariables::_iStarsCollected = INT_MIN + 2;
  StaticVariables::_iStarsCollected -= 6;
  EXPECT_EQ(int(StaticVariables::_iStarsCollected), INT_MIN);
  // The showroom's gold as the level's interface adds it.
  {
    Engine engine;
    auto root = engine.CreateDetached("UI");
    PlayerPrefs::SetInt("Gold", INT_MAX - 10);
    root->AddComponent<UIManager>()->AddGold(250);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold", 0), INT_MAX);
  }

  // A negative reward is refused and said so; a negative price buys nothing.
  StaticVariables::StoreCoins = 100;
  AddCoins(-500, RewardDescType::WatchVideo, RewardType::WatchVideoAgain);
  EXPECT_EQ(int(StaticVariables::StoreCoins), 100);
  EXPECT_TRUE(Log::Contains("a reward of -500 coins is refused"));
  EXPECT_FALSE(StaticVariables::CHECK_AND_DEDUCTCOINS(-5));
  EXPECT_EQ(int(StaticVariables::StoreCoins), 100);
  EXPECT_TRUE(StaticVariables::CHECK_AND_DEDUCTCOINS(100));
  EXPECT_EQ(int(StaticVariables::StoreCoins), 0);
  PlayerPrefs::SetBackend(nullptr);
}

TEST(Balances, ADocumentRewardThatIsNegativeOrAbsurdIsRefusedAndNeverPaid) {
  constexpr int kKept = -1;  // the reward the manager had before the document
  struct Case {
    const char* coins;
    int rate, share;  // what the manager holds after reading
    int refusals;
  };
  const Case cases[] = {
      {R"(RateCoins="200" ShareCoins="2147483647")", 200, kKept, 1},
      {R"(RateCoins="-50" ShareCoins="150")", kKept, 150, 1},
      {R"(RateCoins="10001" ShareCoins="-2147483648")", kKept, kKept, 2},
      {R"(RateCoins="10000" ShareCoins="0")", 10000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    FirstSceneWorld w;
    AdManager& m = *w.manager;
    const int rateBefore = m.RateCoins, shareBefore = m.ShareCoins;
    const int rate = c.rate == kKept ? rateBefore : c.rate, share = c.share == kKept ? shareBefore : c.share;
    const std::string text = std::string(R"(<GameData>
  <PopUpLvls RateInLvls="3" ShareInLvls="5" Unlockupgradevideo="10"/>
  <Coins )") + c.coins + R"(/>
  <AdType RotationType="2" RotationRewardType="2"/>
  <Desc RateDesc="Rate" ShareDesc="Share"/>
  <Addelay lcaddelay="1" lfaddelay="1" prelfdelay="1" upldelay="1" Addelay="45" AdStartdelay="30"/>
  <shareLink urlFB="https://share.example/flockrun"/>
  <AdIn pages="1_0_0_4_0_6" startFrom="1"/>
</GameData>)";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    XMLLoadHandler::Instance->MainNode = doc.child("GameData");
    XMLLoadHandler::Instance->ReadAllCommonXmlData();
    EXPECT_TRUE(XMLLoadHandler::Instance->IsXmlDataLoaded) << "a refused reward does not stop the reading";
    EXPECT_EQ(m.RateCoins, rate);
    EXPECT_EQ(m.ShareCoins, share);
    EXPECT_EQ(Log::Count("refused; a reward lies within 0..10000 coins"), c.refusals);
    // The share prompt's path: what the document set is paid 2 s after sharing.
    StaticVariables::StoreCoins = 2647;
    w.Place("UI/SharePopUp");
    Component* prompt = SharePopHandler::instance.Get();
    ASSERT_NE(prompt, nullptr);
    prompt->CallOperation("ShareClick");
    w.engine->RunSeconds(2.5f);
    EXPECT_EQ(int(StaticVariables::StoreCoins), 2647 + share);
  }
}
