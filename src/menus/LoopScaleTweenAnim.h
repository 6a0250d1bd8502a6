#pragma once
#include "platform/core/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenArgs.h"

namespace fr {

/// Makes its object throb for as long as it is on: after `_delay` it scales from 1 to
/// (`_xx`, `_yy`) and back, one swing per `_time` (by default 1 → 1.1 → 1 every second).
class LoopScaleTweenAnim : public Component {
 public:
  float _xx = 1.1f, _yy = 1.1f;  ///< peak scale x and y
  float _time = 0.5f;            ///< seconds of one swing
  float _delay = 0;              ///< seconds before the first swing
  Ease _easetype = Ease::linear;
  LoopType _looptype = LoopType::pingPong;

  void OnEnable() override;
  /// Starts the throb from scale 1 (called by name after the delay).
  void StartAnim();
};

}  // namespace fr
