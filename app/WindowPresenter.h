#pragma once
#include <filesystem>

#include "platform/core/EngineSystem.h"

namespace fr {

class InputSystem;
class Window;

/// Shows an engine's frames in a window as they are drawn: keeps the input's screen size to the
/// window's and swaps the picture in at the end of each frame. The pace of the frames is the
/// runner's (a FramePacer keeps them to the wall clock). F12 writes the frame into the data
/// folder's screenshots.
class WindowPresenter : public EngineSystem {
 public:
  WindowPresenter(Window& window, InputSystem& input, std::filesystem::path dataDir)
      : window_(window), input_(input), dataDir_(std::move(dataDir)) {}
  void OnFrameStart() override;
  void OnFrameEnd() override;

 private:
  Window& window_;
  InputSystem& input_;
  std::filesystem::path dataDir_;
};

}  // namespace fr
