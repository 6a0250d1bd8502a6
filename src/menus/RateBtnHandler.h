#pragma once
#include "menus/RateSuccessEvent.h"
#include "platform/core/Component.h"

namespace fr {

/// A button that opens the rate prompt (through the ad manager) and greys out once the player
/// has rated: at start from "IsRated", and live when any rate prompt reports success. Acts on
/// the Button of its own object.
class RateBtnHandler : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;

  /// The button's tap: the ad manager's ShowRatePopUp.
  void RateClicked();
  /// The player rated: the button stops taking taps.
  void SuccessCallBack();
  /// The button takes taps again.
  void FailCallBack();

 private:
  void SetInteractable(bool on);
  RateSuccessEvent::Token subscription_ = 0;
};

}  // namespace fr
