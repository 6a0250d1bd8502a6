#pragma once
#include <chrono>
#include <filesystem>

#include "platform/core/EngineSystem.h"

namespace fr {

class InputSystem;
class Window;

/// Shows an engine's frames in a window as they are drawn: keeps the input's screen size to the
/// window's, swaps the picture in at the end of each frame and keeps to about 60 frames a
/// second, so a run of fixed 1/60 s frames (the autopilot playing levels) can be watched at the
/// speed it is played. F12 writes the frame into the data folder's screenshots.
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
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace fr
