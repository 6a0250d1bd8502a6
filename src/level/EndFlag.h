#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class PlayerScript;
class DistanceMeter;

/// The finish volume. The first crowd runner to enter ends the level; rivals that enter stop
/// past the line. In a race level it ranks every racer by distance to the finish each frame.
class EndFlag : public Component {
 public:
  Ref<PlayerScript> player;
  std::vector<Ref<DistanceMeter>> distanceFromtheEnd;  ///< racers, nearest first
  int startPos = 0;                                    ///< rivals already across the line

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  /// Straight-line distance from a racer's position to the finish volume's position.
  float DistanceFinder(const GameObject& racer) const;
};

}  // namespace fr
