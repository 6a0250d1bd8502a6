/*
 * Applies the rules for changing saved progress: paying coins, moving on a level, repairing stored
 * levels and handling unlock flags. Nothing is cached here; values are read from the preference
 * store, worked out as plain ints and written back. AdvanceLevel caps only the upper end, so a
 * stored level below 1 is left to KeepLevelsInRange.
 */
#include "progress/StaticVariables.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fr {
namespace {
bool IsCharacter(int index) { return index >= 0 && index < StaticVariables::CharacterCount; }
}  // namespace

bool StaticVariables::CHECK_AND_DEDUCTCOINS(int coins) {
  // A negative price would pay the player (and could wrap the balance); it buys nothing.
  if (coins < 0) {
    Log::Error("StaticVariables: a price of " + std::to_string(coins) + " coins is refused");
    return false;
  }
  const int balance = StoreCoins;
  // Paying the exact balance is allowed: 500 coins and a price of 500 leave 0, a price of 501
  // changes nothing.
  if (balance < coins) return false;
  StoreCoins = balance - coins;
  return true;
}

void StaticVariables::AdvanceLevel() {
  int unlocked = _iUnlockedLevel + 1;
  if (unlocked >= TotalLevels) unlocked = TotalLevels;
  _iUnlockedLevel = unlocked;
  _iSelectedLevel = unlocked;
}

bool StaticVariables::KeepLevelsInRange() {
  auto inRange = [](int level) { return level >= 1 && level <= TotalLevels; };
  const int unlocked = _iUnlockedLevel, selected = _iSelectedLevel;
  const int keptUnlocked = std::clamp(unlocked, 1, TotalLevels);
  // Falls back to the clamped level, not the stored one: unlocked 80 and selected 0 become 65 and
  // 65.
  const int keptSelected = inRange(selected) ? selected : keptUnlocked;
  if (keptUnlocked == unlocked && keptSelected == selected) return false;
  _iUnlockedLevel = keptUnlocked;
  _iSelectedLevel = keptSelected;
  Log::Error("progress: the stored levels (selected " + std::to_string(selected) + ", unlocked " +
             std::to_string(unlocked) + ") lie outside 1.." + std::to_string(TotalLevels) + "; now selected " +
             std::to_string(keptSelected) + ", unlocked " + std::to_string(keptUnlocked));
  return true;
}

bool StaticVariables::IsPlayerUnlocked(int index) {
  // Answered without the store, so character 0 stays playable even with a flag of 0.
  if (index == 0) return true;
  if (!IsCharacter(index)) return false;
  return PlayerPrefs::GetInt(PlayerUnlock[size_t(index)], 0) == 1;
}

void StaticVariables::SetPlayerUnlocked(int index, bool unlocked) {
  if (!IsCharacter(index)) {
    Log::Error("StaticVariables: no character " + std::to_string(index) + " to unlock");
    return;
  }
  PlayerPrefs::SetInt(PlayerUnlock[size_t(index)], unlocked ? 1 : 0);
}

}  // namespace fr
