/*
 * Counts each frame's planned draw calls without drawing, keeping only the latest count.
 */
#include "platform/render/NullRenderBackend.h"

#include "platform/render/RenderFrame.h"

namespace fr {

void NullRenderBackend::Render(const RenderFrame& frame) {
  drawCalls_ = PlannedDrawCalls(frame);
  ++frames_;
}

}  // namespace fr
