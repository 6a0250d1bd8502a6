#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Operation.h"
#include "platform/core/Ref.h"

namespace fr {

/// A control of the interface: a tap that goes down and comes up on its Image calls the
/// operation `onClick` on `target` (or on its own object when no target is set), with an optional
/// argument: `argKind` "" (none), "int", "float", "bool" or "string", its value written in
/// `argument` ("3", "0.5", "true", "Reward"). A tap first switches on the objects of
/// `showOnClick` (a window the control opens), then calls the operation; either may be left out.
class Button : public Component {
 public:
  bool interactable = true;
  std::vector<Ref<GameObject>> showOnClick;
  Ref<GameObject> target;
  std::string onClick;
  std::string argKind;
  std::string argument;

  /// The bound argument as an operation argument; an argument that does not read as its kind
  /// is logged and sent as none.
  OpArg Argument() const;

  /// Calls the bound operation, as a tap does.
  void Click();
};

}  // namespace fr
