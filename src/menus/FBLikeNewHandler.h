#pragma once
#include "platform/core/Component.h"

namespace fr {

/// The like button: records the first like in "FBlikeEvent" and shares the game's link
/// through the ad manager.
class FBLikeNewHandler : public Component {
 public:
  /// Stores 1 under "FBlikeEvent" when the key is missing, then shares (no coins).
  void LikeBtnClick();
};

}  // namespace fr
