#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

/// Marks the object whose children are the racers of a race level.
class playerParentHandler : public Component {
 public:
  static inline Ref<playerParentHandler> Instance;
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance.Get() == this) Instance.Reset();
  }
};

}  // namespace fr
