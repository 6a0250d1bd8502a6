#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderSettings.h"

namespace fr {

/// A scene's fog and ambient light as content sets them: when the object wakes, these values
/// become the RenderSettings (the fog colour is then usually replaced by the level colour).
class SceneRenderSettings : public Component {
 public:
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::Linear;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  float fogDensity = 0.01f;
  Color ambientLight{0.36f, 0.38f, 0.44f, 1};

  /// Copies the fields into RenderSettings.
  void Apply();
  void Awake() override { Apply(); }
};

}  // namespace fr
