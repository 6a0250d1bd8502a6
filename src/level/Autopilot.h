#pragma once
#include "platform/input/InputSource.h"

namespace fr {

/// Plays a level as a player would, through the same input the window gives: reads the course
/// ahead of the lead runner and steers with the joystick axis toward idle runners that can
/// join, away from bombs, enemy-coloured runners and killing bodies, keeping off the edges, and
/// swipes up before a gap. The weak setting steers late and sees no hazards.
class Autopilot final : public InputSource {
 public:
  explicit Autopilot(bool weak = false) : weak_(weak) {}
  void Poll(InputInjector& input) override;

 private:
  bool weak_;
  int swipeStage_ = 0;  // 0 idle, 1 pressed (release next frame)
  float lastSwipe_ = -10;
};

}  // namespace fr
