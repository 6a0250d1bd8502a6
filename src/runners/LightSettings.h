#pragma once
#include "platform/core/Component.h"

namespace fr {

/// On the scene's light: its intensity becomes the level controller's `lightAmount` when it
/// starts.
class LightSettings : public Component {
 public:
  void Start() override;
};

}  // namespace fr
