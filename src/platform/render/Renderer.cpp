/*
 * Runs one frame from scene to pixels: OnRender builds the frame, lets the canvas passes paint
 * over it, hands both to the backend and then records the draw calls. The passes and the canvas
 * belong to the renderer, so they outlive a change of backend.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FrameBudget.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/NullRenderBackend.h"

namespace fr {

Renderer& Renderer::Install(Engine& engine, std::unique_ptr<RenderBackend> backend) {
  engine.SetFramesDrawn(true);
  if (Renderer* existing = engine.GetSystem<Renderer>()) {
    // The existing renderer stays, and with it the registered passes, their ids and the frame
    // count.
    existing->SetBackend(std::move(backend));
    return *existing;
  }
  return *engine.AddSystem(std::make_unique<Renderer>(engine, std::move(backend)));
}

Renderer* Renderer::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<Renderer>() : nullptr;
}

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend) : engine_(engine) {
  SetBackend(std::move(backend));
}

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
  // A null argument becomes the null backend, so backend_ can be used everywhere without a check.
  backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

int Renderer::AddCanvasPass(std::function<void(CanvasPainter&)> pass, int layer) {
  // Inserting before the first higher layer puts a new pass after its equals: with layers 0, 0, 5,
  // another 0 goes third.
  auto at = std::find_if(passes_.begin(), passes_.end(), [layer](const Pass& p) { return p.layer > layer; });
  passes_.insert(at, Pass{nextPassId_, layer, std::move(pass)});
  return nextPassId_++;
}

void Renderer::RemoveCanvasPass(int id) {
  std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

void Renderer::OnRender() {
  if (!drawing_) return;
  const SurfaceSize size = backend_->Surface();
  RenderFrame frame = [&] {
    FrameBudget::Scope scope(FramePart::FrameBuilding);
    return FrameBuilder::Build(engine_, size.width, size.height, &stats_);
  }();
  {
    FrameBudget::Scope scope(FramePart::Interface);
    const auto passes = passes_;  // a pass may add or remove passes
    // Working from the copy, a pass removed during this loop still paints this frame, and one
    // added starts with the next.
    for (const Pass& pass : passes) pass.paint(canvas_);
  }
  frame.canvas = &canvas_;
  for (const CanvasCommand& c : canvas_.commands()) {
    if (c.kind == CanvasCommand::Kind::Sprite)
      ++stats_.canvasSprites;
    else if (c.kind == CanvasCommand::Kind::Text)
      ++stats_.canvasTexts;
    else if (c.kind == CanvasCommand::Kind::Mesh)
      ++stats_.canvasMeshes;
    else
      ++stats_.canvasImages;
  }
  {
    FrameBudget::Scope scope(FramePart::GlSubmission);
    backend_->Render(frame);
  }
  ++stats_.frames;
  stats_.drawCalls = backend_->DrawCallsLastFrame();
  // Cleared only after Render, since the frame holds a pointer to this canvas and not a copy.
  canvas_.Clear();
}

}  // namespace fr
