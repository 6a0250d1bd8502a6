#pragma once
#include "platform/core/Component.h"

namespace fr {

/// The loading scene's one piece of behaviour: 1 s (game time) after the scene starts it opens
/// the game scene "InGameFinal".
class LoadingHandler : public Component {
 public:
  void Start() override;

 private:
  Routine OpenGameScene();
};

}  // namespace fr
