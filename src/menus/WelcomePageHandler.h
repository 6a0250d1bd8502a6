#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Text;

/// The welcome page of the very first launch: links to the terms of service and the privacy
/// policy, an optional welcome gift, and accept (into the game) or leave. The ad manager opens
/// it again each time it closes until it has been accepted ("IsGotWelcomeGift" = "true").
class WelcomePageHandler : public Component {
 public:
  static inline Ref<WelcomePageHandler> instance;

  Ref<GameObject> PopUp;     ///< the panel
  Ref<GameObject> ClaimBtn;  ///< the welcome-gift button (carries a Button)
  Ref<Text> Desc;

  void Awake() override;
  void OnDestroy() override;
  void Open();
  /// Hides the page and hands back to the ad manager's first-scene step.
  void Close();
  /// Pays the welcome gift once: the button stops taking taps.
  void claimBtnClick();
  void Acceptbuttonclicked();
  void Closeappclicked();
  void Termsbuttonclicked();
  void Privacypolicyclicked();
  /// True while the page shows.
  bool IsShowing() const;
};

}  // namespace fr
