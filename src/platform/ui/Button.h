#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

/// A control of the interface: a tap that goes down and comes up on its Image calls the
/// operation `onClick` on `target` (or on its own object when no target is set).
class Button : public Component {
 public:
  bool interactable = true;
  Ref<GameObject> target;
  std::string onClick;

  /// Calls the bound operation, as a tap does.
  void Click();
};

}  // namespace fr
