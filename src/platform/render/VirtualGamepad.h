#pragma once
#include <memory>
#include <string>

#include "platform/input/GamepadMapper.h"

namespace fr {

/// A game controller made in software (SDL's virtual joystick, with the standard controller
/// layout): plugging it in, moving its stick and pressing its buttons reach the open Window as
/// a real pad's would, through SDL's controller events. For tests and demonstrations; SDL's
/// video (an open Window) must be running.
class VirtualGamepad {
 public:
  VirtualGamepad();
  /// Unplugs the pad.
  ~VirtualGamepad();
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  /// Plugs the pad in. False, with SDL's reason in `error`, when it cannot be made.
  bool Attach(std::string* error = nullptr);
  void Detach();
  /// The left stick's horizontal position, −1 .. 1.
  void SetLeftStickX(float x);
  void SetButton(PadButton button, bool down);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fr
