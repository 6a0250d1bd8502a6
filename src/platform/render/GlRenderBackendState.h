// What the OpenGL backend's files share beyond GlRenderBackend.h: the backend's inner state
// (GlRenderBackend::Impl) with its programs, meshes and buffers, and the vertex layouts and small
// GL helpers more than one of its files uses. The backend is one class behind GlRenderBackend.h;
// its code is split by what it draws, and only those files include this one:
//   GlRenderBackend.cpp  setup and teardown (programs, meshes, buffers), multisampling, the frame
//                        and read-back entry points
//   GlScenePass.cpp      one camera pass: meshes, the sky, trails and particles
//   GlCanvasDraw.cpp     the interface canvas: sprites, texts, pictures and its meshes
#pragma once
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/GlRenderBackend.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Window.h"

namespace fr {

// Inside the OpenGL backend's files only.
namespace gl_internal {

/// Floats per mesh instance: the model matrix's top three rows 12 (an object's transform is
/// affine, its last row 0 0 0 1), colour 4, material 4. The vertex program works the normal
/// matrix out from the rows.
constexpr int kInstanceFloats = 20;
/// Floats per particle instance: position + size 4, colour 4.
constexpr int kParticleFloats = 8;
/// Floats per canvas vertex: position 2, uv 2, colour 4, params 4, size 2.
constexpr int kCanvasFloats = 14;
/// Floats per trail vertex: position 3, colour 4.
constexpr int kTrailFloats = 7;

inline const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> uniforms;
  GLint U(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    return uniforms[name] = glGetUniformLocation(id, name);
  }
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

/// Surface patterns a mesh program variant paints, one bit each (SurfacePattern's Stripes,
/// Checker and SoftDisc); a plain surface needs none.
constexpr unsigned kPatternStripes = 1, kPatternChecker = 2, kPatternSoftDisc = 4;
constexpr unsigned kAllPatterns = kPatternStripes | kPatternChecker | kPatternSoftDisc;

/// The patterns a batch's instances show, read from their material as the mesh shader reads it.
inline unsigned PatternsOf(const MeshBatch& batch) {
  unsigned patterns = 0;
  for (const MeshInstance& inst : batch.instances) {
    const float z = inst.material.z;
    patterns |= z > 2.5f ? kPatternSoftDisc : z > 1.5f ? kPatternChecker : z > 0.5f ? kPatternStripes : 0u;
  }
  return patterns;
}

/// A mesh instance as the instance buffer holds it (kInstanceFloats floats).
inline void PushInstance(std::vector<float>& out, const Mat4& model, const Color& color, const Vec4& material) {
  for (int r = 0; r < 3; ++r) out.insert(out.end(), {model[0][r], model[1][r], model[2][r], model[3][r]});
  out.insert(out.end(), {color.r, color.g, color.b, color.a});
  out.insert(out.end(), {material.x, material.y, material.z, material.w});
}

}  // namespace gl_internal

using namespace gl_internal;

struct GlRenderBackend::Impl {
  explicit Impl(Window& w) : window(w) {}
  Window& window;
  bool ok = false;
  std::string driver;
  Program sky, particle, trail, canvas;
  std::string prefix;  ///< the #version line (and precision lines) every shader starts with
  /// The mesh program's variants by where fog is worked out (per pixel or not), fog mode
  /// (0 none, 1 linear, 2 exponential, 3 exponential squared) and the patterns painted (a set
  /// of kPattern* bits); built on first use.
  std::array<Program, 2 * 4 * 8> meshVariants{};
  Program* MeshProgram(bool fogPerPixel, int fogMode, unsigned patterns = kAllPatterns);
  std::array<GpuMesh, kPrimitiveMeshCount * kMeshDetailLevels> meshes{};  ///< by kind, then detail
  const GpuMesh& MeshFor(PrimitiveMesh kind, int detail) const {
    return meshes[size_t(int(kind) * kMeshDetailLevels + std::clamp(detail, 0, kMeshDetailLevels - 1))];
  }
  GLuint instanceVbo = 0;
  GLuint skyVao = 0;
  GLuint particleVao = 0, cornerVbo = 0, particleVbo = 0;
  GLuint trailVao = 0, trailVbo = 0;
  GLuint canvasVao = 0, canvasVbo = 0;
  GLuint whiteTexture = 0;
  std::unique_ptr<TextRenderer> text;
  struct ImageTexture {
    std::weak_ptr<const CanvasImage> image;
    GLuint texture = 0;
    uint64_t version = 0;
  };
  std::unordered_map<const CanvasImage*, ImageTexture> images;
  GLuint msFbo = 0, msColor = 0, msDepth = 0;
  int msWidth = 0, msHeight = 0, msSamples = 0;
  GLint maxSamples = 0;
  int drawCalls = 0;
  std::vector<float> scratch;

  void Init();
  void Destroy();
  void SetInstanceAttributes(size_t firstInstance);
  GLuint EnsureMultisample(int w, int h, int samples);
  void DrawPass(const CameraPass& pass, const FrameLighting& lit, const QualityLevel& q);
  void DrawSky(const CameraPass& pass, const FrameLighting& lit, const Mat4& viewProj);
  /// Draws the batches' instances from `firstInstance` of the uploaded instance buffer on;
  /// `useProgram` makes the program for a batch current (false: the batch is skipped).
  void DrawBatches(const std::vector<MeshBatch>& batches, size_t& firstInstance,
                   const std::function<bool(const MeshBatch&)>& useProgram);
  void DrawCanvas(const RenderFrame& frame);
  void DrawCanvasMeshes(const std::vector<CanvasCommand>& commands, const CanvasRun& run, const RenderFrame& frame);
  GLuint ImageTextureFor(const std::shared_ptr<const CanvasImage>& image);
  void SetFog(Program& p, const FrameLighting& lit);
};

}  // namespace fr
