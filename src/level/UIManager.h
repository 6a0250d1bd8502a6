#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

/// The in-level interface of the game scene: the pages and buttons around one level's play.
/// Reached through Instance.
class UIManager : public Component {
 public:
  /// The scene's in-level interface (the last one woken).
  static inline Ref<UIManager> Instance;

  /// True once the player has pressed start in this level; pages opened during play (the
  /// settings page) use it to know whether to give the game its time back when they close.
  bool IsGameStarted = false;

  /// True when the scene has an in-level interface and the level has started; false in scenes
  /// without one (the menu).
  static bool GameStarted();

  void Awake() override;
};

}  // namespace fr
