#pragma once
#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"

namespace fr {

class Window;
class TextRenderer;

/// Draws frames with OpenGL 3.3 core into a Window, using only what OpenGL ES 3.0 also has
/// (so the same code serves a phone): instanced primitive meshes lit by one directional light
/// and the ambient light, with fog; a sky gradient or a solid background per camera; particles
/// as camera-facing quads; trails as ribbons; then the interface canvas (vector sprites, text
/// from an atlas, pictures) letterboxed on top. Multisampling follows the quality level.
/// Create it with the window's context current; the window must outlive it.
class GlRenderBackend final : public RenderBackend {
 public:
  explicit GlRenderBackend(Window& window);
  ~GlRenderBackend() override;

  /// False when the programs did not build (the reason is in the log); it then only clears.
  bool ok() const;

  void Render(const RenderFrame& frame) override;
  int DrawCallsLastFrame() const override;
  SurfaceSize Surface() const override;
  /// The window's back buffer as drawn by the last Render (call before SwapBuffers).
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
  std::string_view Name() const override { return "gl"; }

  /// "OpenGL 4.5 (Core Profile) Mesa ... on llvmpipe ..." for logs.
  const std::string& driverDescription() const;

  /// The text placer (the interface's text goes through it).
  TextRenderer& text();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fr
