#pragma once
#include <array>
#include <functional>

#include "platform/core/TypeRegistry.h"

namespace fr {

/// The pages that report themselves to the ad manager (values fixed; content may name them).
enum class PageType {
  Menu = 0,
  LvlSelection = 1,
  Upgrade = 2,
  InGame = 3,
  LC = 4,
  LF = 5,
  PreLF = 6,
  PLFToLF = 7,
  PLFToGame = 8,
  PauseReset = 9,
  LCPage = 10,
  LFPage = 11
};

/// What a rewarded video or a coin reward pays for.
enum class RewardType { WelcomeGift = 0, Coins = 1, DoubleCoins = 2, Resume = 3, WatchVideoAgain = 4, fullNitro = 5 };

/// Why coins were paid: chooses the coins claim popup's thank-you line.
enum class RewardDescType { WelcomeGift = 0, WatchVideo = 1, Sharing = 2, Rating = 3, Notification = 4, Other = 5 };

/// The game's category: chooses the menu-ad document on the configuration server.
enum class GameCategory {
  Driving = 0,
  Simulation = 1,
  Action = 2,
  Racing = 3,
  Casual = 4,
  Tapping = 5,
  Match3 = 6,
  Other = 7
};

/// The game's orientation: chooses the menu-ad images.
enum class GameResolution { LandScape = 0, Portrait = 1 };

/// Which more-games entry an image tile shows.
enum class Games { Game1 = 0, Game2 = 1, Game3 = 2, Game4 = 3, Game5 = 4 };

/// Ad network codes of the two rotations.
namespace AdNetworkCode {
inline constexpr int None = 1;
inline constexpr int AdMob = 2;
inline constexpr int Vantel = 3;
inline constexpr int AudienceNetwork = 4;
inline constexpr int GameVideo = 5;  ///< the game's own full-screen cross-promotion video
}  // namespace AdNetworkCode

/// The end of a rewarded video: true when the player earned the reward.
using RewardVideoCallback = std::function<void(bool rewarded)>;
/// The rate prompt has closed (or was not due).
using RatePopupCallback = std::function<void()>;
/// The watch-video upgrade offer has closed (or was not due).
using UpgradeUnlockCallback = std::function<void()>;

template <>
struct EnumNames<PageType> {
  static constexpr std::array names{"Menu",  "LvlSelection", "Upgrade",   "InGame",     "LC",     "LF",
                                    "PreLF", "PLFToLF",      "PLFToGame", "PauseReset", "LCPage", "LFPage"};
};
template <>
struct EnumNames<RewardType> {
  static constexpr std::array names{"WelcomeGift", "Coins", "DoubleCoins", "Resume", "WatchVideoAgain", "fullNitro"};
};
template <>
struct EnumNames<RewardDescType> {
  static constexpr std::array names{"WelcomeGift", "WatchVideo", "Sharing", "Rating", "Notification", "Other"};
};
template <>
struct EnumNames<GameCategory> {
  static constexpr std::array names{"Driving", "Simulation", "Action", "Racing",
                                    "Casual",  "Tapping",    "Match3", "Other"};
};
template <>
struct EnumNames<Games> {
  static constexpr std::array names{"Game1", "Game2", "Game3", "Game4", "Game5"};
};
template <>
struct EnumNames<GameResolution> {
  static constexpr std::array names{"LandScape", "Portrait"};
};

}  // namespace fr
