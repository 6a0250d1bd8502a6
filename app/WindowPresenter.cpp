/*
 * Gives the input the window's pixel size as a frame starts; at its end, writes a requested
 * screenshot before the swap, which may leave the back buffer undefined.
 */
#include "WindowPresenter.h"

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
}

}  // namespace fr
