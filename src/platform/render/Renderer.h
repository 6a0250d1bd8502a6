#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/CanvasPainter.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderStats.h"

namespace fr {

class Engine;

/// Draws the scene once per frame, after the LateUpdates (EngineSystem::OnRender): the
/// FrameBuilder gathers cameras, meshes, particles, trails, light and fog; the canvas passes
/// add the interface; the backend (GL in the window, null in tests) draws it all. Reached
/// through Engine::GetSystem<Renderer>().
class Renderer : public EngineSystem {
 public:
  /// Installs a renderer drawing with `backend` (a NullRenderBackend when null), or gives the
  /// engine's renderer the new backend when it has one already.
  static Renderer& Install(Engine& engine, std::unique_ptr<RenderBackend> backend = nullptr);
  /// The running engine's renderer, or null.
  static Renderer* Current();

  explicit Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend);

  RenderBackend& backend() { return *backend_; }
  void SetBackend(std::unique_ptr<RenderBackend> backend);

  /// This frame's interface drawing, drawn over the scene in OnRender and then cleared.
  CanvasPainter& canvas() { return canvas_; }
  /// Adds a pass that paints the interface each frame, after the scene is gathered (the UI
  /// layer's hook). Passes run by `layer`, lowest first (later ones draw on top), and in the
  /// order added within a layer: the canvases paint in layer 0, toasts above everything.
  /// Returns an id for RemoveCanvasPass.
  int AddCanvasPass(std::function<void(CanvasPainter&)> pass, int layer = 0);
  void RemoveCanvasPass(int id);

  /// What the last frame drew.
  const RenderStats& stats() const { return stats_; }
  int DrawCallsLastFrame() const { return stats_.drawCalls; }

  /// Whether frames are drawn (default). A picture run that needs only some of its frames
  /// (a screenshot after a fixed number of frames) leaves the others undrawn.
  void SetDrawing(bool on) { drawing_ = on; }
  bool drawing() const { return drawing_; }

  void OnRender() override;

 private:
  Engine& engine_;
  std::unique_ptr<RenderBackend> backend_;
  CanvasPainter canvas_;
  struct Pass {
    int id, layer;
    std::function<void(CanvasPainter&)> paint;
  };
  std::vector<Pass> passes_;
  int nextPassId_ = 1;
  RenderStats stats_;
  bool drawing_ = true;
};

}  // namespace fr
