#pragma once
#include <array>

#include "platform/core/TypeRegistry.h"

namespace fr {

/// The seventeen models of the character showroom, in the order of its tables.
enum class ModelIDs {
  amazon = 0,
  baseball,
  bioHazzard,
  boxer,
  clown,
  flatyBoss,
  footballer,
  goalkeeper,
  hero,
  hockey,
  karate,
  repairer,
  roller,
  skater,
  skier,
  tennis,
  volley
};

inline constexpr int kShowroomModelCount = 17;

template <>
struct EnumNames<ModelIDs> {
  static constexpr std::array names{"amazon",     "baseball",   "bioHazzard", "boxer",  "clown",  "flatyBoss",
                                    "footballer", "goalkeeper", "hero",       "hockey", "karate", "repairer",
                                    "roller",     "skater",     "skier",      "tennis", "volley"};
};

/// The saved key of each model's unlock flag ("True" / "False"), by ModelIDs value.
inline constexpr std::array<const char*, kShowroomModelCount> kModelUnlockKeys = {
    "Amazon", "Baseball", "BioHaz",   "Boxer",  "Clown",  "FlatyBoss", "Footballer", "Goalkeeper", "Hero",
    "Hockey", "Karate",   "Repairer", "Roller", "Skater", "Skier",     "Tennis",     "Volleyball"};

/// The message shown after each model is unlocked, by ModelIDs value.
inline constexpr std::array<const char*, kShowroomModelCount> kModelUnlockMessages = {
    "You Have Unlocked The Amazon!",
    "You Have Unlocked The Baseball!",
    "You Have Unlocked The BioHazzard!",
    "You Have Unlocked The Boxer!",
    "You Have Unlocked The Clown!",
    "You Have Unlocked The Flaty Boss!",
    "You Have Unlocked The FootBaller!",
    "You Have Unlocked The Goal Keeper!",
    "You Have Unlocked The Hero!",
    "You Have Unlocked The Hockey Player!",
    "You Have Unlocked The Karate Master!",
    "You Have Unlocked The Repairer!",
    "You Have Unlocked The Roller!",
    "You Have Unlocked The Skater!",
    "You Have Unlocked The Skier!",
    "You Have Unlocked The Tennis Player!",
    "You Have Unlocked The Volleyball Player!"};

}  // namespace fr
