#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class MeshRenderer;

/// A glass pane across the course: anything passing through it shatters it (the shatter
/// effect shows, the intact pane is hidden). Acts on every entry.
class BreakableGlass : public Component {
 public:
  Ref<GameObject> _effect;      ///< the shatter effect, switched off at creation
  Ref<MeshRenderer> _renderer;  ///< the intact pane

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fr
