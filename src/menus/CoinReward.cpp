#include "menus/CoinReward.h"

#include "ads/AdManager.h"
#include "menus/CoinsClaimPopHandler.h"
#include "progress/StaticVariables.h"

namespace fr {

void AddCoins(int coins, RewardDescType rewardDescType, RewardType rewardType) {
  StaticVariables::StoreCoins += coins;
  if (rewardType == RewardType::WelcomeGift || rewardType == RewardType::WatchVideoAgain) return;
  if (CoinsClaimPopHandler* popup = CoinsClaimPopHandler::instance.Get()) popup->Open(coins, rewardDescType);
}

void InstallCoinReward() { AdManager::coinReward = &AddCoins; }

}  // namespace fr
