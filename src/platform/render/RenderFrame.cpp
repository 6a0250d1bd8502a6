#include "platform/render/RenderFrame.h"

namespace fr {
namespace {
int Chunks(size_t n) { return int((n + kMaxInstancesPerDraw - 1) / kMaxInstancesPerDraw); }
bool SameClip(const std::optional<CanvasRect>& a, const std::optional<CanvasRect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}
}  // namespace

std::vector<CanvasRun> CanvasRuns(const std::vector<CanvasCommand>& commands) {
  std::vector<CanvasRun> runs;
  for (size_t i = 0; i < commands.size(); ++i) {
    const CanvasCommand& c = commands[i];
    const CanvasImage* image = c.kind == CanvasCommand::Kind::Image ? c.image.get() : nullptr;
    if (runs.empty() || runs.back().image != image || !SameClip(runs.back().clip, c.clip)) {
      runs.push_back({i, i + 1, image, c.clip});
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
    for (const TrailStrip& t : pass.trails) anyTrail |= t.vertices.size() >= 4;
    calls += anyTrail ? 1 : 0;
  }
  if (frame.canvas) calls += int(CanvasRuns(frame.canvas->commands()).size());
  return calls;
}

}  // namespace fr
