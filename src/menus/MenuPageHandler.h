#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

/// The start page of the menu scene: the title and the play button spring in, the play button
/// throbs, the page reports itself to the ad manager, and Play loads the game scene. The level
/// and the runner to play are already in the saved progress; the page writes nothing.
class MenuPageHandler : public Component {
 public:
  Ref<GameObject> Title;    ///< the title artwork
  Ref<GameObject> PlayBtn;  ///< the play button (carries a Button)

  /// Animates the title and the play button in and reports the page `Menu`.
  void Start() override;
  /// Starts the play button's endless throb (called by name 1.25 s after the start).
  void LoopScale();
  /// Loads "InGameFinal" once: the button stops taking taps at the first press.
  void PlayBtnClick();
};

}  // namespace fr
