#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Button;
class Image;

/// The full-screen cross-promotion video page: the close control fills over 5 s before it can
/// be tapped; closing without a tap opens the video's link anyway.
class GameAdController : public Component {
 public:
  static inline Ref<GameAdController> Instance;
  Ref<Image> CloseFillImg;
  Ref<Button> CloseBtn;  ///< not clickable until the fill completes
  int CurrentGameAdIndex = 0;
  bool IsGameAdClicked = false;

  void Awake() override;
  void OnDestroy() override;
  void Open();
  void Close();
  void GameAdClick();
  void FillCloseButton(float value);
};

}  // namespace fr
