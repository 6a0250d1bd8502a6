#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class PlayerScript;
class Enemy;

/// An obstacle volume of the course: every runner entering it is asked for the move the obstacle
/// needs (an obstacle jump over a bar, a slide under one, a vault over a block) or is boosted
/// (speed, jump strength, animation pace) and jumps. Crowd runners also get the speed effects
/// and a haptic click; rivals get their own boosts. Acts on every entry.
class Obstacles : public Component {
 public:
  /// What the obstacle asks of a runner; stored in content by name or number.
  enum class ObstaclesTypes { JumpOver, GoUnder, Booster, SideBooster, Vaultable, SuperBooster, LowBooster };

  /// Speeds at or above the runner's default + this many units/s get no more boost.
  static constexpr float kSpeedCapAboveDefault = 4;
  /// Forward speed (units/s) from which a boosted crowd runner shows its trail.
  static constexpr float kTrailSpeed = 7.5f;

  Ref<PlayerScript> player;  ///< the last crowd runner seen
  ObstaclesTypes obstaclesType = ObstaclesTypes::JumpOver;

  void OnTriggerEnter(Collider& other) override;

 private:
  void ActOnRunner(PlayerScript& runner);
  void ActOnRival(Enemy& rival);
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<Obstacles::ObstaclesTypes> {
  static constexpr std::array names{"JumpOver",  "GoUnder",      "Booster",   "SideBooster",
                                    "Vaultable", "SuperBooster", "LowBooster"};
};

}  // namespace fr
