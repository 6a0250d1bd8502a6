#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

/// The level-complete page of the game scene. Hidden when created; the level controller calls
/// "Open" by name after the finish. Reached through `Instance`.
class LevelCompleteHandler : public Component {
 public:
  static inline Ref<LevelCompleteHandler> Instance;

  Ref<GameObject> LCObj;    ///< the page itself
  int RacePosition = 0;     ///< the lead's rank in a race level (1..3), set before the page opens
  bool IsOpen = false;
  int OpenCount = 0;        ///< how many times Open ran in this scene
  float OpenedAt = -1;      ///< game time of the last Open, seconds

  void Awake() override;
  void OnDestroy() override;
  void Open();
  void NextBtnClick();
};

}  // namespace fr
