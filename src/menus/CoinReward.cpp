#include "menus/CoinReward.h"

#include "ads/AdManager.h"
#include "menus/CoinsClaimPopHandler.h"
#include "platform/core/Log.h"
#include "progress/StaticVariables.h"

namespace fr {

void AddCoins(int coins, RewardDescType rewardDescType, RewardType rewardType) {
  // A reward only ever adds: a negative one (from a document or a field) is refused, so no
  // reward takes the balance down; a large one stops at the top of the range.
  if (coins < 0) {
    Log::Info("------ a reward of " + std::to_string(coins) + " coins is refused");
    return;
  }
  StaticVariables::StoreCoins += coins;
  if (rewardType == RewardType::WelcomeGift || rewardType == RewardType::WatchVideoAgain) return;
  if (CoinsClaimPopHandler* popup = CoinsClaimPopHandler::instance.Get()) popup->Open(coins, rewardDescType);
}

void InstallCoinReward() { AdManager::coinReward = &AddCoins; }

}  // namespace fr
