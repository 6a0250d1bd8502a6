#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

/// The level-fail page of the game scene. Hidden when created; the level controller calls
/// "Open" by name after the finish. Reached through `Instance`.
class LevelFailHandler : public Component {
 public:
  static inline Ref<LevelFailHandler> Instance;

  Ref<GameObject> LFObj;    ///< the page itself
  bool IsOpen = false;
  int OpenCount = 0;        ///< how many times Open ran in this scene
  float OpenedAt = -1;      ///< game time of the last Open, seconds

  void Awake() override;
  void OnDestroy() override;
  void Open();
  void RetryBtnClick();
};

}  // namespace fr
