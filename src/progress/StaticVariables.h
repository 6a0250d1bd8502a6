#pragma once
#include <array>

#include "progress/IntPref.h"

namespace fr {

/// The saved progress and settings that several parts of the game share, each one a key of the
/// preference store read and written on every access (see IntPref):
///   if (StaticVariables::SoundOnOff == 1) ...;   StaticVariables::StoreCoins += 25;
/// The switches are on only when they hold exactly 1; any other value counts as off.
class StaticVariables {
 public:
  // --- levels (1-based) ----------------------------------------------------------------
  /// Level the game scene plays next. Only AdvanceLevel writes it; it equals _iUnlockedLevel.
  static constexpr IntPref _iSelectedLevel{"SelectedLevel", 1};
  /// Last tenth level on which the new-character page was offered.
  static constexpr IntPref _iLastPlayedLevel{"LastPlayerLevel", 1};
  /// Highest level reached, 1..TotalLevels.
  static constexpr IntPref _iUnlockedLevel{"UnlockedLevel", 1};

  // --- coins and stars -----------------------------------------------------------------
  /// The coin balance; spent through CHECK_AND_DEDUCTCOINS, added by read, add, write.
  static constexpr IntPref StoreCoins{"STORECOINS", 0};
  /// Stars gathered toward the chest (magic box).
  static constexpr IntPref _iStarsCollected{"StarsCount", 0};
  /// Value of _iStarsCollected when the chest bar was last shown.
  static constexpr IntPref _iStarsPrevCollected{"StarsPrevCount", 0};
  /// Stars that fill the chest: the magic box opens from here, the chest bar shows the share.
  static constexpr int MagicBoxTargetCount = 18;

  // --- character and switches ----------------------------------------------------------
  /// Index of the character the player runs with, 0..CharacterCount-1.
  static constexpr IntPref _iSelectedPlayer{"SelectedPlayer", 0};
  /// 1 = vibration on.
  static constexpr IntPref VibrationOnOff{"Vibration", 1};
  /// 1 = sound effects on.
  static constexpr IntPref SoundOnOff{"Sound", 1};
  /// 1 = music on.
  static constexpr IntPref MusicOnOff{"Music", 1};

  // --- fixed tables --------------------------------------------------------------------
  /// Number of levels; the level advance stops here.
  static constexpr int TotalLevels = 65;
  /// Number of characters.
  static constexpr int CharacterCount = 18;
  /// Coin price of character i: 1000 × i (character 0 is free).
  static constexpr std::array<int, CharacterCount> PlayerCost = [] {
    std::array<int, CharacterCount> cost{};
    for (int i = 0; i < CharacterCount; ++i) cost[size_t(i)] = 1000 * i;
    return cost;
  }();
  /// Key of character i's unlock flag: "Player" followed by i + 1.
  static constexpr std::array<const char*, CharacterCount> PlayerUnlock = {
      "Player1",  "Player2",  "Player3",  "Player4",  "Player5",  "Player6",  "Player7",  "Player8",  "Player9",
      "Player10", "Player11", "Player12", "Player13", "Player14", "Player15", "Player16", "Player17", "Player18"};

  // --- operations ----------------------------------------------------------------------
  /// Pays `coins` from the balance: false and no change when the balance is below `coins`,
  /// otherwise the balance drops by `coins` and the answer is true.
  static bool CHECK_AND_DEDUCTCOINS(int coins);

  /// Moves the player on to the next level: the unlocked level goes up by one, at most to
  /// TotalLevels, and the selected level becomes the unlocked level. The one advance shared by
  /// the in-level skip, the complete page's Next and the fail page's skip.
  static void AdvanceLevel();

  /// Brings a stored unlocked or selected level outside 1..TotalLevels (a hand-edited store, an
  /// older build's) back into range, so no level is played that has no course: the unlocked level
  /// is clamped, and a selected level out of range becomes the unlocked level. Each repair is
  /// written back and logged as one line; a store already in range is left alone and nothing is
  /// logged. Returns true when something was changed.
  static bool KeepLevelsInRange();

  /// True when character `index` may be played: its flag holds 1. Character 0 is always
  /// unlocked; an index outside 0..CharacterCount-1 is locked.
  static bool IsPlayerUnlocked(int index);
  /// Writes character `index`'s unlock flag (1 unlocked, 0 locked). An index outside
  /// 0..CharacterCount-1 is logged and ignored.
  static void SetPlayerUnlocked(int index, bool unlocked);
};

}  // namespace fr
