#pragma once
#include "platform/core/Component.h"

namespace fr {

/// On a level's content: the light intensity of that level. When the level is created it
/// becomes the level controller's `lightAmount`, and the scene's lights that take their
/// intensity from the controller (`LightSettings`) are set to it at once, whichever starts first.
class LevelLight : public Component {
 public:
  float lightAmount = 1;  ///< light intensity, usual 0.6..1.2

  void Awake() override;
  void Start() override;

 private:
  void Apply() const;
};

/// Registers the components of the level content itself (`LevelLight`).
void RegisterLevelContentTypes();

}  // namespace fr
