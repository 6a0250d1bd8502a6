#pragma once
#include "ads/AdsEnums.h"

namespace fr {

/// The shared coin-reward routine: adds `coins` to the coin balance ("STORECOINS"), then, unless
/// `rewardType` is WelcomeGift or WatchVideoAgain, opens the coins claim popup (when the scene
/// has one) with `coins` and `rewardDescType`. The welcome gift, the coins claim popup's extra
/// video and the ad manager's delayed rewards all pay through it.
void AddCoins(int coins, RewardDescType rewardDescType, RewardType rewardType);

/// Makes AddCoins the ad manager's coin-reward routine.
void InstallCoinReward();

}  // namespace fr
