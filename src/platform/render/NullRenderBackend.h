#pragma once
#include "platform/render/RenderBackend.h"

namespace fr {

/// The backend of tests and headless runs: no GL, no pixels. It takes each frame as the GL
/// backend would and counts the draw calls that would be made (PlannedDrawCalls), so the
/// batching can be tested without a display. Its surface size is settable (default the
/// 1080 × 1920 portrait reference).
class NullRenderBackend final : public RenderBackend {
 public:
  void Render(const RenderFrame& frame) override;
  int DrawCallsLastFrame() const override { return drawCalls_; }
  SurfaceSize Surface() const override { return size_; }
  std::string_view Name() const override { return "null"; }

  void SetSurface(int width, int height) { size_ = {width, height}; }
  /// Frames taken so far.
  int framesRendered() const { return frames_; }

 private:
  SurfaceSize size_;
  int drawCalls_ = 0;
  int frames_ = 0;
};

}  // namespace fr
