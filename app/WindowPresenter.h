#pragma once
#include "platform/core/EngineSystem.h"

namespace fr {

class InputSystem;
class Window;

/// Shows an engine's frames in a window as they are drawn: keeps the input's screen size to the
/// window's and swaps the picture in at the end of each frame. The pace of the frames is the
/// runner's (a FramePacer keeps them to the wall clock).
class WindowPresenter : public EngineSystem {
 public:
  WindowPresenter(Window& window, InputSystem& input) : window_(window), input_(input) {}
  void OnFrameStart() override;
  void OnFrameEnd() override;

 private:
  Window& window_;
  InputSystem& input_;
};

}  // namespace fr
