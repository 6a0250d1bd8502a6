#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class GiantPlayerScript;

/// Sits on the giant's models and relays the end of each giant animation to the giant.
class ChangeGiantPlayerAnimatons : public Component {
 public:
  Ref<GiantPlayerScript> GiantPlayerScriptRef;
  void Start() override;
  void AnimEnd();
  /// The idle clips' end event, passed on to the giant's hook.
  void GiantIdelFinish();
};

}  // namespace fr
