/*
 * Works out how a frame splits into draw calls, without drawing anything. CanvasRuns cuts the
 * command list into stretches, MeshRunCounts and MeshRunDraws price a mesh stretch, and
 * PlannedDrawCalls adds these to the cost of the camera passes.
 */
#include "platform/render/RenderFrame.h"

namespace fr {
namespace {
// Division rounded up: 1024 instances take one draw, 1025 take two, and an empty list takes none.
int Chunks(size_t n) { return int((n + kMaxInstancesPerDraw - 1) / kMaxInstancesPerDraw); }
bool SameClip(const std::optional<CanvasRect>& a, const std::optional<CanvasRect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}
}  // namespace

std::array<size_t, kPrimitiveMeshCount> MeshRunCounts(const std::vector<CanvasCommand>& commands,
                                                      const CanvasRun& run) {
  std::array<size_t, kPrimitiveMeshCount> n{};
  for (size_t i = run.begin; i < run.end; ++i)
    if (commands[i].kind == CanvasCommand::Kind::Mesh) ++n[size_t(commands[i].mesh)];
  return n;
}

int MeshRunDraws(const CanvasPainter& canvas, const CanvasRun& run) {
  int calls = 0;
  for (size_t n : MeshRunCounts(canvas.commands(), run)) calls += Chunks(n);
  return calls;
}

std::vector<CanvasRun> CanvasRuns(const std::vector<CanvasCommand>& commands) {
  std::vector<CanvasRun> runs;
  for (size_t i = 0; i < commands.size(); ++i) {
    const CanvasCommand& c = commands[i];
    const CanvasImage* image = c.kind == CanvasCommand::Kind::Image ? c.image.get() : nullptr;
    const bool mesh = c.kind == CanvasCommand::Kind::Mesh;
    // Only the last run is compared, which keeps the painting order: shapes, a picture, then
    // shapes again give three runs. Meshes and shapes both carry a null image, so the mesh flag is
    // what separates them.
    if (runs.empty() || runs.back().image != image || runs.back().meshes != mesh ||
        !SameClip(runs.back().clip, c.clip)) {
      runs.push_back({i, i + 1, image, c.clip, mesh});
    } else {
      runs.back().end = i + 1;
    }
  }
  return runs;
}

int PlannedDrawCalls(const RenderFrame& frame) {
  int calls = 0;
  for (const CameraPass& pass : frame.passes) {
    if (pass.clearFlags == CameraClearFlags::Skybox) ++calls;
    for (const auto* list : {&pass.opaque, &pass.transparent})
      for (const MeshBatch& b : *list) calls += Chunks(b.instances.size());
    calls += Chunks(pass.particles.size());
    bool anyTrail = false;
    // A strip needs two point pairs, four vertices, to form a piece of ribbon.
    for (const TrailStrip& t : pass.trails) anyTrail |= t.vertices.size() >= 4;
    calls += anyTrail ? 1 : 0;
  }
  if (frame.canvas)
    for (const CanvasRun& run : CanvasRuns(frame.canvas->commands()))
      calls += run.meshes ? MeshRunDraws(*frame.canvas, run) : 1;
  return calls;
}

}  // namespace fr
