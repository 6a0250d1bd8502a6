#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fr {

/// On the game camera: paints the sky and the scene's fog from the level's colour
/// (LightingHandler): the haze and the horizon in the level colour, the camera's background
/// (the sky overhead, with a Skybox clear) a deeper shade of it. Reached through `Instance`.
class CameraColorHandler : public Component {
 public:
  static inline Ref<CameraColorHandler> Instance;

  void Awake() override;
  void OnDestroy() override;
  /// The fog colour = the level colour (`LightingHandler::Instance->LevelColor`), the
  /// background colour of this object's camera = SkyOverhead of it. Nothing without a
  /// LightingHandler.
  void SetCamearColor();
  /// The sky overhead for a level colour: toward a clear blue and darker.
  static Color SkyOverhead(const Color& level);
};

}  // namespace fr
