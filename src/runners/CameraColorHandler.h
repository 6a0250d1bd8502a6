#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

/// On the game camera: paints the camera's background and the scene's fog in the level's
/// colour (LightingHandler). Reached through `Instance`.
class CameraColorHandler : public Component {
 public:
  static inline Ref<CameraColorHandler> Instance;

  void Awake() override;
  void OnDestroy() override;
  /// Background colour of this object's camera and the fog colour = the level colour
  /// (`LightingHandler::Instance->LevelColor`). Nothing without a LightingHandler.
  void SetCamearColor();
};

}  // namespace fr
