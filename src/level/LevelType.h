#pragma once
#include <array>

#include "platform/core/TypeRegistry.h"

namespace fr {

/// The kind of a level, which decides how it is judged at the finish.
enum class LevelType {
  Normal = 0,       ///< at least the target number of runners collected by the finish
  Race = 1,         ///< the lead runner finishes in the first three
  EnemyAttack = 2,  ///< the crowd fights the giant after the finish
  BonusLevel = 3,   ///< judged like Normal
  Group = 4,        ///< judged like Normal
};

}  // namespace fr

template <>
struct fr::EnumNames<fr::LevelType> {
  static constexpr std::array names{"Normal", "Race", "EnemyAttack", "BonusLevel", "Group"};
};
