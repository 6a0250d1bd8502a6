#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fr {

class MeshRenderer;

/// Scrolls the surface pattern of its object's mesh (a conveyor, flowing water) by
/// `moveDirection` repeats every frame — a per-frame step, whatever the frame time.
class MovingTexture : public Component {
 public:
  Vec2 moveDirection{0, 0};
  Ref<MeshRenderer> rendererer;  ///< found at start

  void Start() override;
  void Update() override;
};

}  // namespace fr
