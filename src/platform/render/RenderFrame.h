#pragma once
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasPainter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderSettings.h"

namespace fr {

/// Instances one instanced draw takes at most; a longer batch is drawn in chunks of this size.
inline constexpr int kMaxInstancesPerDraw = 1024;

/// One drawn mesh: its world matrix (affine), its colour and surface.
struct MeshInstance {
  Mat4 model{1.0f};
  Color color;
  Vec4 material{0, 0, 0, 4};  ///< offset u, offset v, pattern (SurfacePattern as a number), repeats
  float distance = 0;         ///< from the camera, for see-through ordering
};

/// Alike objects drawn together: same mesh at the same detail level, same see-through-ness,
/// same handedness (a mirrored transform turns its triangles the other way round).
struct MeshBatch {
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  int detail = 0;  ///< PrimitiveMeshes detail level (0 full; round meshes drawn small coarser)
  bool transparent = false;
  bool mirrored = false;
  std::vector<MeshInstance> instances;
};

/// A particle as drawn: a camera-facing square.
struct ParticleBillboard {
  Vec3 position{0, 0, 0};  ///< world
  float size = 1;          ///< world units across
  Color color;
};

/// One point of a trail ribbon: world position, colour; pairs of points (left, right) make
/// the ribbon's triangle strip.
struct TrailVertex {
  Vec3 position{0, 0, 0};
  Color color;
};
struct TrailStrip {
  std::vector<TrailVertex> vertices;  ///< triangle strip, 2 per recorded point
};

/// What one camera draws.
struct CameraPass {
  Mat4 view{1.0f}, projection{1.0f};
  Vec3 position{0, 0, 0};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color background;
  std::array<int, 4> viewport{0, 0, 1, 1};  ///< x, y, width, height in window pixels
  std::vector<MeshBatch> opaque;            ///< solid batches
  std::vector<MeshBatch> transparent;       ///< see-through batches, each sorted far to near
  std::vector<ParticleBillboard> particles;
  std::vector<TrailStrip> trails;
};

/// The light and fog of the scene this frame.
struct FrameLighting {
  Vec3 lightDirection{0, -1, 0};  ///< world direction the light travels
  Color lightColor{0, 0, 0, 1};   ///< colour × intensity (black without a light)
  Color ambient;
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor;
  float fogStart = 0, fogEnd = 300, fogDensity = 0.01f;
};

/// A stretch of canvas commands drawn together: the same picture bound (none for shapes and
/// text, which share the text atlas) and the same clip, in one draw call; or a stretch of
/// meshes with the same clip, one draw per mesh kind in it.
struct CanvasRun {
  size_t begin = 0, end = 0;  ///< command indices [begin, end)
  const CanvasImage* image = nullptr;
  std::optional<CanvasRect> clip;
  bool meshes = false;  ///< a run of Mesh commands
};

/// Everything a backend needs to draw one frame; built by the Renderer from the scene.
struct RenderFrame {
  int width = 1, height = 1;  ///< window pixels
  QualityLevel quality = Quality::Current();
  FrameLighting lighting;
  std::vector<CameraPass> passes;  ///< lowest camera depth first
  const CanvasPainter* canvas = nullptr;
};

/// Splits canvas commands into the runs the backends draw in one call each (a mesh run: one
/// call per mesh kind).
std::vector<CanvasRun> CanvasRuns(const std::vector<CanvasCommand>& commands);
/// How many meshes of each kind a mesh run holds.
std::array<size_t, kPrimitiveMeshCount> MeshRunCounts(const std::vector<CanvasCommand>& commands, const CanvasRun& run);
/// Draw calls of one mesh run: one per mesh kind in it, per kMaxInstancesPerDraw.
int MeshRunDraws(const CanvasPainter& canvas, const CanvasRun& run);
/// The draw calls the GL backend makes for `frame`: per pass a sky when its clear is Skybox,
/// per batch one per kMaxInstancesPerDraw instances, one per kMaxInstancesPerDraw particles,
/// one for all trails; one per canvas run, except that a run of canvas meshes takes one per
/// mesh kind in it (per kMaxInstancesPerDraw). (Clears are not draw calls.)
int PlannedDrawCalls(const RenderFrame& frame);

}  // namespace fr
