// Saved progress: defaults of a first run, the level advance, coin payments, character tables.
#include <gtest/gtest.h>

#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/StaticVariables.h"

namespace fr {
namespace {

// Checks saved progress from two sides: through the static properties and helpers, and through the
// raw preference keys beneath them. The properties keep no value of their own, so installing an
// empty memory store before each test is enough to bring back a first run. Inside a test the store
// carries over from one table row to the next, which is why the rows write their starting values
// first.
class StaticVariablesTest : public testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>()); }
};

TEST_F(StaticVariablesTest, AFreshInstallReadsTheDefaultsAndWritesNothing) {
  EXPECT_EQ(StaticVariables::_iSelectedLevel, 1);
  EXPECT_EQ(StaticVariables::_iUnlockedLevel, 1);
  EXPECT_EQ(StaticVariables::_iLastPlayedLevel, 1);
  EXPECT_EQ(StaticVariables::StoreCoins, 0);
  EXPECT_EQ(StaticVariables::_iStarsCollected, 0);
  EXPECT_EQ(StaticVariables::_iStarsPrevCollected, 0);
  EXPECT_EQ(StaticVariables::_iSelectedPlayer, 0);
  EXPECT_EQ(StaticVariables::SoundOnOff, 1);
  EXPECT_EQ(StaticVariables::MusicOnOff, 1);
  EXPECT_EQ(StaticVariables::VibrationOnOff, 1);
  EXPECT_TRUE(StaticVariables::IsPlayerUnlocked(0));
  EXPECT_FALSE(StaticVariables::IsPlayerUnlocked(1));
  // Reading a default must not create its key, so the store is still empty after all the reads
  // above. The cast is to a reference and throws if another kind of backend is installed.
  EXPECT_EQ(dynamic_cast<MemoryPrefsBackend&>(PlayerPrefs::Backend()).Size(), 0u);
}

TEST_F(StaticVariablesTest, PropertiesReadAndWriteTheStoreOnEveryAccess) {
  // From the default 0, the first line stores 25 and the compound assignment reads that back and
  // stores 50.
  StaticVariables::StoreCoins = StaticVariables::StoreCoins + 25;
  StaticVariables::StoreCoins += 25;
  EXPECT_EQ(PlayerPrefs::GetInt("STORECOINS"), 50);
  PlayerPrefs::SetInt("STORECOINS", 7);  // someone else writes the key: the next read sees it
  EXPECT_EQ(StaticVariables::StoreCoins, 7);

  // Assigning one property to another copies the value; both keep their own keys.
  PlayerPrefs::SetInt("UnlockedLevel", 9);
  StaticVariables::_iSelectedLevel = StaticVariables::_iUnlockedLevel;
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), 9);
  StaticVariables::_iSelectedLevel = 3;
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevel"), 9);
}

TEST_F(StaticVariablesTest, AdvanceMovesOnOneLevelUpToTheLast) {
  struct Case {
    int unlocked;
    int selected;  // what a damaged store might hold; the advance rewrites it
    int expected;
  };
  // The result is the unlocked level plus one, capped at 65: 64 gives 65, 65 stays and 70 comes
  // down to 65. In the last row the selected level 3 also becomes 65, so it follows the unlocked
  // level and not its own old value.
  for (const Case c : {Case{1, 1, 2}, Case{9, 9, 10}, Case{64, 64, 65}, Case{65, 65, 65}, Case{70, 3, 65}}) {
    SCOPED_TRACE(c.unlocked);
    StaticVariables::_iUnlockedLevel = c.unlocked;
    StaticVariables::_iSelectedLevel = c.selected;
    StaticVariables::AdvanceLevel();
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevel"), c.expected);
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), c.expected);
  }
}

TEST_F(StaticVariablesTest, AdvanceFromAFreshInstallGoesToLevelTwo) {
  // Neither key exists yet, so the advance starts from the default 1 and stores 2 under both.
  StaticVariables::AdvanceLevel();
  EXPECT_EQ(StaticVariables::_iSelectedLevel, 2);
  EXPECT_EQ(StaticVariables::_iUnlockedLevel, 2);
}

TEST_F(StaticVariablesTest, CoinsArePaidOnlyWhenTheBalanceCoversThePrice) {
  struct Case {
    int balance, price;
    bool paid;
    int after;
  };
  // The price may equal the balance: 1000 for 1000 pays and leaves 0, while 999 for 1000 is
  // refused and the balance stays at 999. A price of 0 is paid even from an empty balance.
  for (const Case c :
       {Case{999, 1000, false, 999}, Case{1000, 1000, true, 0}, Case{17500, 17000, true, 500}, Case{0, 0, true, 0}}) {
    SCOPED_TRACE(testing::Message() << c.balance << " for " << c.price);
    StaticVariables::StoreCoins = c.balance;
    EXPECT_EQ(StaticVariables::CHECK_AND_DEDUCTCOINS(c.price), c.paid);
    EXPECT_EQ(PlayerPrefs::GetInt("STORECOINS"), c.after);
  }
}

TEST_F(StaticVariablesTest, CharacterTablesPriceAndKeyEachOfTheEighteen) {
  EXPECT_EQ(StaticVariables::TotalLevels, 65);
  // The sizes are asserted because the loop below indexes both tables up to 17.
  ASSERT_EQ(StaticVariables::PlayerCost.size(), 18u);
  ASSERT_EQ(StaticVariables::PlayerUnlock.size(), 18u);
  for (int i = 0; i < 18; ++i) {
    // Prices count from index 0 and key names from 1, so index 4 costs 4000 and is stored under
    // Player5.
    EXPECT_EQ(StaticVariables::PlayerCost[size_t(i)], 1000 * i);
    EXPECT_EQ(std::string(StaticVariables::PlayerUnlock[size_t(i)]), "Player" + std::to_string(i + 1));
  }
  EXPECT_EQ(StaticVariables::PlayerCost[17], 17000);
  EXPECT_EQ(std::string(StaticVariables::PlayerUnlock[17]), "Player18");
}

TEST_F(StaticVariablesTest, UnlockFlagsLiveUnderTheCharactersKeys) {
  StaticVariables::SetPlayerUnlocked(17, true);
  EXPECT_EQ(PlayerPrefs::GetInt("Player18"), 1);
  EXPECT_TRUE(StaticVariables::IsPlayerUnlocked(17));
  StaticVariables::SetPlayerUnlocked(17, false);
  // The fallback -1 shows that locking writes a 0 and does not delete the key.
  EXPECT_EQ(PlayerPrefs::GetInt("Player18", -1), 0);
  EXPECT_FALSE(StaticVariables::IsPlayerUnlocked(17));

  // Player5 is the key of index 4, one less than the number in its name.
  PlayerPrefs::SetInt("Player5", 2);  // only 1 unlocks
  EXPECT_FALSE(StaticVariables::IsPlayerUnlocked(4));
  PlayerPrefs::SetInt("Player1", 0);  // character 0 is always playable
  EXPECT_TRUE(StaticVariables::IsPlayerUnlocked(0));

  // Indexes outside the table touch no key.
  StaticVariables::SetPlayerUnlocked(18, true);
  StaticVariables::SetPlayerUnlocked(-1, true);
  EXPECT_FALSE(StaticVariables::IsPlayerUnlocked(18));
  // By the index-plus-one naming, 18 would have written Player19 and -1 would have written
  // Player0.
  EXPECT_FALSE(PlayerPrefs::HasKey("Player19"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Player0"));
}

}  // namespace
}  // namespace fr
