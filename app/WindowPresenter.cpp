#include "WindowPresenter.h"

#include "platform/input/InputSystem.h"
#include "platform/render/Window.h"

namespace fr {

void WindowPresenter::OnFrameStart() { input_.SetScreenSize(window_.pixelWidth(), window_.pixelHeight()); }

void WindowPresenter::OnFrameEnd() { window_.SwapBuffers(); }

}  // namespace fr
