#pragma once
#include "platform/core/Component.h"

namespace fr {

/// Hides its object's mesh when it starts: for collider and marker shapes that content draws
/// only while it is being laid out.
class MeshStatusHandler : public Component {
 public:
  void Start() override;
};

}  // namespace fr
