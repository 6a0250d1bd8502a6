#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fr {

/// Holds the level's colour; when it starts, the camera's background and the fog take it
/// (CameraColorHandler). Reached through `Instance`.
class LightingHandler : public Component {
 public:
  static inline Ref<LightingHandler> Instance;

  Color LevelColor{0.55f, 0.78f, 0.95f, 1};  ///< the sky and fog of this level

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace fr
