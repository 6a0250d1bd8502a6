#include "WindowPresenter.h"

#include <thread>

#include "PlayerFiles.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace fr {

void WindowPresenter::OnFrameStart() { input_.SetScreenSize(window_.pixelWidth(), window_.pixelHeight()); }

void WindowPresenter::OnFrameEnd() {
  if (window_.TakeScreenshotRequest())
    if (Renderer* r = Engine::Get().GetSystem<Renderer>()) WriteScreenshot(r->backend(), dataDir_);
  window_.SwapBuffers();
  const auto target = std::chrono::microseconds(16667);
  const auto spent = std::chrono::steady_clock::now() - last_;
  if (spent < target) std::this_thread::sleep_for(target - spent);
  last_ = std::chrono::steady_clock::now();
}

}  // namespace fr
