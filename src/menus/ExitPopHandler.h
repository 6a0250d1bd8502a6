#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace fr {

/// The back key's exit prompt. While online (or while a web page is showing) and with an exit
/// link configured, the key goes to the web-view bridge's exit page; otherwise each press opens
/// or closes a native yes/no popup. Yes leaves the app. Checks the key once per frame, so its
/// object stays switched on; the popup is the child `ExitInNoNet`.
class ExitPopHandler : public Component {
 public:
  /// The scene's exit prompt (the last one created).
  static inline Ref<ExitPopHandler> instance;

  Ref<GameObject> ExitInNoNet;  ///< the exit popup
  Ref<GameObject> PopUp;        ///< its panel
  Ref<GameObject> YesBtn;
  Ref<GameObject> NoBtn;
  bool isNativeExtiOpened = false;  ///< the popup is open

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  /// Closes the popup.
  void NoClick();
  /// Sends the app to the background and ends it.
  void YesClick();

 private:
  void OpenPopup();
};

}  // namespace fr
