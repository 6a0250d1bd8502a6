#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace fr {

/// Pops its object in from zero width and height every time it is switched on (or only the
/// first time, with `IsAnimOncePerSceneActive`), ending at `DefaultScaleValue`.
class ScaleTweenAnim : public Component {
 public:
  float AnimTime = 0.5f;            ///< seconds
  float AnimDelay = 0;              ///< seconds
  Vec3 DefaultScaleValue{1, 1, 1};  ///< resting local scale
  Ease tweenType = Ease::spring;
  bool IsAnimOncePerSceneActive = false;  ///< pop only on the first activation
  int Animcount = 0;                      ///< activations played so far (lives as long as the component)

  void OnEnable() override;
};

}  // namespace fr
