#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

/// A group of coins shown only while the crowd is near it: the coins are off whenever the
/// group is switched on, and the status volumes before and after the group switch them on
/// and off again.
class CoinsPackController : public Component {
 public:
  std::vector<Ref<GameObject>> coinsList;  ///< the coins of the group

  void OnEnable() override;
  /// Switches every coin of the group on.
  void EnableCoins();
  /// Switches every coin of the group off.
  void DisableCoins();

 private:
  void SetCoins(bool on);
};

}  // namespace fr
