#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

/// Opens the maker's event address followed by a reference (URL-encoded, so any text is one
/// parameter).
class PhpEventHandler : public Component {
 public:
  static inline Ref<PhpEventHandler> Instance;
  std::string EventURL;
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance.Get() == this) Instance.Reset();
  }
  void PassEvent(const std::string& Reference);
};

}  // namespace fr
