#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Text;

/// On every racer of a race level: its distance to the finish, its rank, and the labels that
/// show them. The rank label starts hidden and shows over each racer once the race ranks it.
class DistanceMeter : public Component {
 public:
  Ref<Text> playerName;
  Ref<Text> playerPos;
  std::vector<std::string> playerNames;  ///< names a rival may be given
  float distance = 0;                    ///< to the finish volume, updated every frame
  int positionInRace = 1;                ///< 1 = leading

  void Start() override;
  void Update() override;

  /// True for a racer of a race level: a child of the object marked by playerParentHandler,
  /// which the finish ranks.
  bool IsRacer() const;
  /// "1st", "2nd", "3rd", then the rank followed by "th" ("4th", "11th", "22th").
  static std::string RankLabel(int rank);
};

}  // namespace fr
