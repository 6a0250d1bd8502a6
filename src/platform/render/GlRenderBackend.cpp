#include "platform/render/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/CanvasViewport.h"
#include "platform/render/GlShaderSources.h"
#include "platform/render/Graphics.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Window.h"

namespace fr {
namespace {

// Extension enums not in every header set.
constexpr GLenum kNvxDedicatedVidmemKb = 0x9047;
constexpr GLenum kAtiTextureFreeMemory = 0x87FC;

/// Floats per mesh instance: model 16, normal matrix 9, colour 4, material 4.
constexpr int kInstanceFloats = 33;
/// Floats per particle instance: position + size 4, colour 4.
constexpr int kParticleFloats = 8;
/// Floats per canvas vertex: position 2, uv 2, colour 4, params 4, size 2.
constexpr int kCanvasFloats = 14;
/// Floats per trail vertex: position 3, colour 4.
constexpr int kTrailFloats = 7;

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> uniforms;
  GLint U(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    return uniforms[name] = glGetUniformLocation(id, name);
  }
};

GLuint CompileShader(GLenum type, const std::string& prefix, const char* body, const char* what) {
  const GLuint s = glCreateShader(type);
  const char* parts[2] = {prefix.c_str(), body};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("GlRenderBackend: the ") + what + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
               " shader does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

bool BuildProgram(Program& p, const std::string& prefix, const char* vs, const char* fs, const char* what) {
  const GLuint v = CompileShader(GL_VERTEX_SHADER, prefix, vs, what);
  const GLuint f = CompileShader(GL_FRAGMENT_SHADER, prefix, fs, what);
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  p.id = glCreateProgram();
  glAttachShader(p.id, v);
  glAttachShader(p.id, f);
  glLinkProgram(p.id);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
    Log::Error(std::string("GlRenderBackend: the ") + what + " program does not link: " + log);
    glDeleteProgram(p.id);
    p.id = 0;
    return false;
  }
  return true;
}

void SetColor3(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

void PushMat4(std::vector<float>& out, const Mat4& m) {
  const float* p = &m[0][0];
  out.insert(out.end(), p, p + 16);
}

}  // namespace

struct GlRenderBackend::Impl {
  explicit Impl(Window& w) : window(w) {}
  Window& window;
  bool ok = false;
  std::string driver;
  Program sky, particle, trail, canvas;
  std::string prefix;  ///< the #version line (and precision lines) every shader starts with
  /// The mesh program's variants by where fog is worked out (per pixel or not) and fog mode
  /// (0 none, 1 linear, 2 exponential, 3 exponential squared); built on first use.
  std::array<Program, 8> meshVariants{};
  Program* MeshProgram(bool fogPerPixel, int fogMode);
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
  void DrawBatches(const std::vector<MeshBatch>& batches, size_t& firstInstance);
  void DrawCanvas(const RenderFrame& frame);
  void DrawCanvasMeshes(const std::vector<CanvasCommand>& commands, const CanvasRun& run, const RenderFrame& frame);
  GLuint ImageTextureFor(const std::shared_ptr<const CanvasImage>& image);
  void SetFog(Program& p, const FrameLighting& lit);
};

void GlRenderBackend::Impl::Init() {
  driver = std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
           reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const bool desktop = epoxy_is_desktop_gl();
  prefix = desktop ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  ok = MeshProgram(true, 1) && MeshProgram(false, 0) &&
       BuildProgram(sky, prefix, GlShaderSources::kSkyVertex, GlShaderSources::kSkyFragment, "sky") &&
       BuildProgram(particle, prefix, GlShaderSources::kParticleVertex, GlShaderSources::kParticleFragment,
                    "particle") &&
       BuildProgram(trail, prefix, GlShaderSources::kTrailVertex, GlShaderSources::kTrailFragment, "trail") &&
       BuildProgram(canvas, prefix, GlShaderSources::kCanvasVertex, GlShaderSources::kCanvasFragment, "canvas");

  // Graphics memory as the driver tells it, for the quality choice.
  int memoryMB = 2048;
  if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
    GLint kb = 0;
    glGetIntegerv(kNvxDedicatedVidmemKb, &kb);
    if (kb > 0) memoryMB = kb / 1024;
  } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
    GLint v[4] = {};
    glGetIntegerv(kAtiTextureFreeMemory, v);
    if (v[0] > 0) memoryMB = v[0] / 1024;
  }
  Graphics::SetMemorySizeMB(memoryMB);
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);

  // The shared per-instance buffer.
  glGenBuffers(1, &instanceVbo);

  for (int k = 0; k < kPrimitiveMeshCount * kMeshDetailLevels; ++k) {
    const MeshData& data = PrimitiveMeshes::Get(PrimitiveMesh(k / kMeshDetailLevels), k % kMeshDetailLevels);
    GpuMesh& m = meshes[size_t(k)];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    m.indexCount = GLsizei(data.indices.size());
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (GLuint loc = 3; loc <= 11; ++loc) {
      glEnableVertexAttribArray(loc);
      glVertexAttribDivisor(loc, 1);
    }
    SetInstanceAttributes(0);
  }

  glGenVertexArrays(1, &skyVao);

  // Particles: a unit quad (two triangles) drawn once per particle.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &particleVao);
  glBindVertexArray(particleVao);
  glGenBuffers(1, &cornerVbo);
  glBindBuffer(GL_ARRAY_BUFFER, cornerVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
  glGenBuffers(1, &particleVbo);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
  glEnableVertexAttribArray(1);
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribDivisor(2, 1);

  glGenVertexArrays(1, &trailVao);
  glBindVertexArray(trailVao);
  glGenBuffers(1, &trailVbo);
  glBindBuffer(GL_ARRAY_BUFFER, trailVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kTrailFloats * sizeof(float), Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kTrailFloats * sizeof(float), Offset(3 * sizeof(float)));

  glGenVertexArrays(1, &canvasVao);
  glBindVertexArray(canvasVao);
  glGenBuffers(1, &canvasVbo);
  glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
  const GLsizei cs = kCanvasFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, cs, Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, cs, Offset(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, cs, Offset(4 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, cs, Offset(8 * sizeof(float)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, cs, Offset(12 * sizeof(float)));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture);
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  text = std::make_unique<TextRenderer>();
  Log::Info("GlRenderBackend: " + driver + ", " + std::to_string(memoryMB) + " MB graphics memory");
}

Program* GlRenderBackend::Impl::MeshProgram(bool fogPerPixel, int fogMode) {
  fogMode = std::clamp(fogMode, 0, 3);
  Program& p = meshVariants[size_t((fogPerPixel ? 4 : 0) + fogMode)];
  if (!p.id) {
    const std::string defines = prefix + "#define FOG_PER_PIXEL " + (fogPerPixel ? "1" : "0") +
                                "\n#define FOG_MODE " + std::to_string(fogMode) + "\n";
    if (!BuildProgram(p, defines, GlShaderSources::kMeshVertex, GlShaderSources::kMeshFragment, "mesh")) return nullptr;
  }
  return &p;
}

void GlRenderBackend::Impl::SetInstanceAttributes(size_t firstInstance) {
  // The VAO's instance attributes read the shared buffer from `firstInstance` on (OpenGL ES
  // 3.0 has no base-instance draw, so each chunk points the attributes at its own part).
  const GLsizei stride = kInstanceFloats * sizeof(float);
  const size_t base = firstInstance * size_t(stride);
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + c * 4 * sizeof(float)));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride, Offset(base + (16 + c * 3) * sizeof(float)));
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + 25 * sizeof(float)));
  glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + 29 * sizeof(float)));
}

void GlRenderBackend::Impl::Destroy() {
  for (GpuMesh& m : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  const GLuint buffers[] = {instanceVbo, cornerVbo, particleVbo, trailVbo, canvasVbo};
  glDeleteBuffers(GLsizei(std::size(buffers)), buffers);
  const GLuint arrays[] = {skyVao, particleVao, trailVao, canvasVao};
  glDeleteVertexArrays(GLsizei(std::size(arrays)), arrays);
  for (Program* p : {&sky, &particle, &trail, &canvas})
    if (p->id) glDeleteProgram(p->id);
  for (Program& p : meshVariants)
    if (p.id) glDeleteProgram(p.id);
  for (auto& [key, img] : images) glDeleteTextures(1, &img.texture);
  glDeleteTextures(1, &whiteTexture);
  if (msFbo) glDeleteFramebuffers(1, &msFbo);
  if (msColor) glDeleteRenderbuffers(1, &msColor);
  if (msDepth) glDeleteRenderbuffers(1, &msDepth);
  text.reset();
}

GLuint GlRenderBackend::Impl::EnsureMultisample(int w, int h, int samples) {
  if (msFbo && msWidth == w && msHeight == h && msSamples == samples) return msFbo;
  if (!msFbo) {
    glGenFramebuffers(1, &msFbo);
    glGenRenderbuffers(1, &msColor);
    glGenRenderbuffers(1, &msDepth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, msColor);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
  msWidth = w;
  msHeight = h;
  msSamples = samples;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("GlRenderBackend: the " + std::to_string(samples) +
               "x multisampled image is not supported; drawing without");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &msFbo);
    msFbo = 0;
    maxSamples = 0;  // do not try again
  }
  return msFbo;
}

void GlRenderBackend::Impl::SetFog(Program& p, const FrameLighting& lit) {
  const float mode = lit.fog ? 1.0f + float(int(lit.fogMode)) : 0.0f;
  glUniform4f(p.U("uFog"), lit.fogStart, lit.fogEnd, lit.fogDensity, mode);
  SetColor3(p.U("uFogColor"), lit.fogColor);
}

void GlRenderBackend::Impl::DrawBatches(const std::vector<MeshBatch>& batches, size_t& firstInstance) {
  for (const MeshBatch& b : batches) {
    const GpuMesh& m = MeshFor(b.mesh, b.detail);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // The view mirrors z (the game looks along +z, GL along −z), so outside faces show
    // clockwise; a mirrored object turns them back.
    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    for (size_t done = 0; done < b.instances.size(); done += kMaxInstancesPerDraw) {
      const size_t n = std::min(b.instances.size() - done, size_t(kMaxInstancesPerDraw));
      SetInstanceAttributes(firstInstance + done);
      glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(n));
      ++drawCalls;
    }
    firstInstance += b.instances.size();
  }
}

void GlRenderBackend::Impl::DrawSky(const CameraPass& pass, const FrameLighting& lit, const Mat4& viewProj) {
  // At the far plane behind everything, after the solid meshes: only the pixels they left
  // uncovered (depth still cleared) are shaded, the same sky as drawn first under them.
  glDepthMask(GL_FALSE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(sky.id);
  const Mat4 inv = glm::inverse(viewProj);
  glUniformMatrix4fv(sky.U("uInvViewProj"), 1, GL_FALSE, &inv[0][0]);
  // With fog the horizon takes the fog colour, so far meshes melt into the sky.
  SetColor3(sky.U("uHorizon"), lit.fog ? lit.fogColor : lit.ambient);
  SetColor3(sky.U("uZenith"), pass.background);
  glBindVertexArray(skyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls;
}

void GlRenderBackend::Impl::DrawPass(const CameraPass& pass, const FrameLighting& lit, const QualityLevel& q) {
  const auto& vp = pass.viewport;
  glViewport(vp[0], vp[1], vp[2], vp[3]);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp[0], vp[1], vp[2], vp[3]);
  glDepthMask(GL_TRUE);
  const Mat4 viewProj = pass.projection * pass.view;
  switch (pass.clearFlags) {
    case CameraClearFlags::SolidColor:
      glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Skybox:  // the sky is drawn after the solid meshes, where they left room
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  glDisable(GL_SCISSOR_TEST);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);

  // Every mesh instance of the pass in one upload, solid ones first.
  scratch.clear();
  for (const auto* list : {&pass.opaque, &pass.transparent})
    for (const MeshBatch& b : *list)
      for (const MeshInstance& inst : b.instances) {
        PushMat4(scratch, inst.model);
        const float* n = &inst.normalMatrix[0][0];
        scratch.insert(scratch.end(), n, n + 9);
        scratch.insert(scratch.end(), {inst.color.r, inst.color.g, inst.color.b, inst.color.a});
        scratch.insert(scratch.end(), {inst.material.x, inst.material.y, inst.material.z, inst.material.w});
      }
  Program* meshProgram = scratch.empty() ? nullptr : MeshProgram(q.perPixelFog, lit.fog ? 1 + int(lit.fogMode) : 0);
  if (meshProgram) {
    Program& mesh = *meshProgram;
    glUseProgram(mesh.id);
    glUniformMatrix4fv(mesh.U("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(mesh.U("uEye"), pass.position.x, pass.position.y, pass.position.z);
    glUniform3f(mesh.U("uLightDir"), lit.lightDirection.x, lit.lightDirection.y, lit.lightDirection.z);
    SetColor3(mesh.U("uLightColor"), lit.lightColor);
    SetColor3(mesh.U("uAmbient"), lit.ambient);
    SetFog(mesh, lit);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch.size() * sizeof(float)), scratch.data(), GL_STREAM_DRAW);
    size_t first = 0;
    DrawBatches(pass.opaque, first);
    if (pass.clearFlags == CameraClearFlags::Skybox) DrawSky(pass, lit, viewProj);
    // See-through meshes blend over what is drawn and leave the depth as it is.
    glUseProgram(mesh.id);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    DrawBatches(pass.transparent, first);
  } else if (pass.clearFlags == CameraClearFlags::Skybox) {
    DrawSky(pass, lit, viewProj);
  }
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);

  // Trails: every ribbon's strip as triangles, in one draw.
  scratch.clear();
  for (const TrailStrip& t : pass.trails) {
    if (t.vertices.size() < 4) continue;
    for (size_t i = 0; i + 2 < t.vertices.size(); ++i)
      for (size_t k = 0; k < 3; ++k) {
        const TrailVertex& v = t.vertices[i + k];
        scratch.insert(scratch.end(),
                       {v.position.x, v.position.y, v.position.z, v.color.r, v.color.g, v.color.b, v.color.a});
      }
  }
  if (!scratch.empty()) {
    glUseProgram(trail.id);
    glUniformMatrix4fv(trail.U("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(trail.U("uEye"), pass.position.x, pass.position.y, pass.position.z);
    SetFog(trail, lit);
    glBindVertexArray(trailVao);
    glBindBuffer(GL_ARRAY_BUFFER, trailVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch.size() * sizeof(float)), scratch.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(scratch.size() / kTrailFloats));
    ++drawCalls;
  }

  if (!pass.particles.empty()) {
    scratch.clear();
    for (const ParticleBillboard& p : pass.particles)
      scratch.insert(scratch.end(),
                     {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g, p.color.b, p.color.a});
    glUseProgram(particle.id);
    glUniformMatrix4fv(particle.U("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    const Vec3 right(pass.view[0][0], pass.view[1][0], pass.view[2][0]);
    const Vec3 up(pass.view[0][1], pass.view[1][1], pass.view[2][1]);
    glUniform3f(particle.U("uRight"), right.x, right.y, right.z);
    glUniform3f(particle.U("uUp"), up.x, up.y, up.z);
    glUniform3f(particle.U("uEye"), pass.position.x, pass.position.y, pass.position.z);
    SetFog(particle, lit);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch.size() * sizeof(float)), scratch.data(), GL_STREAM_DRAW);
    const GLsizei stride = kParticleFloats * sizeof(float);
    for (size_t done = 0; done < pass.particles.size(); done += kMaxInstancesPerDraw) {
      const size_t n = std::min(pass.particles.size() - done, size_t(kMaxInstancesPerDraw));
      glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(done * size_t(stride)));
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(done * size_t(stride) + 4 * sizeof(float)));
      glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(n));
      ++drawCalls;
    }
  }
  glDepthMask(GL_TRUE);
}

GLuint GlRenderBackend::Impl::ImageTextureFor(const std::shared_ptr<const CanvasImage>& image) {
  ImageTexture& t = images[image.get()];
  if (t.image.lock() != image) t = {};  // the address now belongs to another picture
  if (!t.texture) {
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  t.image = image;
  if (t.version != image->version()) {
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width(), image->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->pixels().data());
    t.version = image->version();
  }
  return t.texture;
}

void GlRenderBackend::Impl::DrawCanvas(const RenderFrame& frame) {
  // Pictures no one holds any more give back their textures.
  for (auto it = images.begin(); it != images.end();) {
    if (it->second.image.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = images.erase(it);
    } else {
      ++it;
    }
  }
  if (!frame.canvas || frame.canvas->commands().empty()) return;
  const auto& commands = frame.canvas->commands();
  const CanvasViewport fit = CanvasViewport::Fit(frame.width, frame.height);

  // Place every text first: if the atlas overflows, empty it and place this frame's again.
  std::vector<std::optional<PlacedText>> placed(commands.size());
  for (int attempt = 0; attempt < 2; ++attempt) {
    text->BeginFrame(fit.scale, fit.offset);
    for (size_t i = 0; i < commands.size(); ++i)
      if (commands[i].kind == CanvasCommand::Kind::Text) placed[i] = text->Place(commands[i]);
    if (!text->overflowed()) break;
    if (attempt == 0)
      text->Reset();
    else
      Log::Error("GlRenderBackend: this frame's texts do not fit into the text atlas; some are not drawn");
  }

  scratch.clear();
  std::vector<std::pair<size_t, size_t>> ranges;  // per command: first vertex, count
  ranges.reserve(commands.size());
  auto quad = [&](const CanvasCorners& c, Vec4 uv, const Color& col, Vec4 params) {
    const Vec2 size(glm::length(c[1] - c[0]), glm::length(c[3] - c[0]));
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (int k : {0, 1, 2, 0, 2, 3})
      scratch.insert(scratch.end(), {c[size_t(k)].x, c[size_t(k)].y, uvs[k].x, uvs[k].y, col.r, col.g, col.b, col.a,
                                     params.x, params.y, params.z, params.w, size.x, size.y});
  };
  for (size_t i = 0; i < commands.size(); ++i) {
    const CanvasCommand& c = commands[i];
    const size_t first = scratch.size() / kCanvasFloats;
    switch (c.kind) {
      case CanvasCommand::Kind::Sprite:
        quad(c.corners, Vec4(0, 0, 1, 1), c.color, Vec4(float(int(c.shape)), c.fill, float(int(c.fillMethod)), 0));
        break;
      case CanvasCommand::Kind::Text:
        if (placed[i]) quad(CornersOf(placed[i]->rect), placed[i]->uv, c.color, Vec4(0, 1, 0, 1));
        break;
      case CanvasCommand::Kind::Image:
        quad(c.corners, Vec4(0, 0, 1, 1), c.color, Vec4(0, 1, 0, 2));
        break;
      case CanvasCommand::Kind::Mesh:  // drawn by its run with the mesh program
        break;
    }
    ranges.emplace_back(first, scratch.size() / kCanvasFloats - first);
  }

  glViewport(0, 0, frame.width, frame.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(canvas.id);
  // Canvas pixels → window pixels (scale, letterbox offset) → normalised device coordinates.
  glUniform4f(canvas.U("uToNdc"), 2 * fit.scale / float(frame.width), 2 * fit.scale / float(frame.height),
              2 * fit.offset.x / float(frame.width) - 1, 2 * fit.offset.y / float(frame.height) - 1);
  glUniform1i(canvas.U("uAtlas"), 0);
  glUniform1i(canvas.U("uImage"), 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, text->atlasTexture());
  glBindVertexArray(canvasVao);
  glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch.size() * sizeof(float)), scratch.data(), GL_STREAM_DRAW);

  for (const CanvasRun& run : CanvasRuns(commands)) {
    const size_t first = ranges[run.begin].first;
    const size_t last = ranges[run.end - 1].first + ranges[run.end - 1].second;
    if (!run.meshes && last <= first) continue;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, run.image ? ImageTextureFor(commands[run.begin].image) : whiteTexture);
    if (run.clip) {
      const Vec2 a = fit.ToScreen(Vec2(run.clip->x, run.clip->y));
      const Vec2 b = fit.ToScreen(Vec2(run.clip->x + run.clip->width, run.clip->y + run.clip->height));
      glEnable(GL_SCISSOR_TEST);
      glScissor(int(std::floor(a.x)), int(std::floor(a.y)), std::max(0, int(std::ceil(b.x) - std::floor(a.x))),
                std::max(0, int(std::ceil(b.y) - std::floor(a.y))));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (run.meshes) {
      DrawCanvasMeshes(commands, run, frame);
      // Back to the canvas's own drawing for the runs after it.
      glDisable(GL_DEPTH_TEST);
      glDepthMask(GL_FALSE);
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glUseProgram(canvas.id);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, text->atlasTexture());
      glBindVertexArray(canvasVao);
      glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
      continue;
    }
    glDrawArrays(GL_TRIANGLES, GLint(first), GLsizei(last - first));
    ++drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  glDepthMask(GL_TRUE);
}

void GlRenderBackend::Impl::DrawCanvasMeshes(const std::vector<CanvasCommand>& commands, const CanvasRun& run,
                                             const RenderFrame& frame) {
  // The run's meshes grouped by kind, every instance in one upload.
  const auto counts = MeshRunCounts(commands, run);
  std::vector<float> data;
  for (int k = 0; k < kPrimitiveMeshCount; ++k)
    for (size_t i = run.begin; i < run.end; ++i) {
      const CanvasCommand& c = commands[i];
      if (c.kind != CanvasCommand::Kind::Mesh || int(c.mesh) != k) continue;
      PushMat4(data, c.model);
      const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(c.model)));
      const float* n = &normal[0][0];
      data.insert(data.end(), n, n + 9);
      data.insert(data.end(), {c.color.r, c.color.g, c.color.b, c.color.a});
      data.insert(data.end(), {c.material.x, c.material.y, c.material.z, c.material.w});
    }
  if (data.empty()) return;

  // Canvas pixels → the letterboxed canvas in normalised device coordinates; z (canvas pixels
  // into the screen) from −1000 to 1000 spans the depth range.
  const CanvasViewport fit = CanvasViewport::Fit(frame.width, frame.height);
  Mat4 toNdc(1.0f);
  toNdc[0][0] = 2 * fit.scale / float(frame.width);
  toNdc[1][1] = 2 * fit.scale / float(frame.height);
  toNdc[2][2] = 1.0f / 1000.0f;
  toNdc[3][0] = 2 * fit.offset.x / float(frame.width) - 1;
  toNdc[3][1] = 2 * fit.offset.y / float(frame.height) - 1;

  // Over everything drawn so far, the run's parts hiding each other by depth. Both faces are
  // drawn: the parts are closed shapes, so depth alone keeps the far side hidden.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  Program* program = MeshProgram(false, 0);  // no fog on the interface
  if (!program) return;
  Program& mesh = *program;
  glUseProgram(mesh.id);
  glUniformMatrix4fv(mesh.U("uViewProj"), 1, GL_FALSE, &toNdc[0][0]);
  glUniform3f(mesh.U("uEye"), kCanvasWidth / 2, kCanvasHeight / 2, -1000);
  // The interface's light: from in front of the screen, above and a little to the left.
  const Vec3 light = glm::normalize(Vec3(0.3f, -0.5f, 1.0f));
  glUniform3f(mesh.U("uLightDir"), light.x, light.y, light.z);
  glUniform3f(mesh.U("uLightColor"), 0.75f, 0.75f, 0.75f);
  glUniform3f(mesh.U("uAmbient"), 0.42f, 0.42f, 0.45f);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
  size_t firstInstance = 0;
  for (int k = 0; k < kPrimitiveMeshCount; ++k) {
    const size_t count = counts[size_t(k)];
    if (!count) continue;
    const GpuMesh& m = MeshFor(PrimitiveMesh(k), 0);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (size_t done = 0; done < count; done += kMaxInstancesPerDraw) {
      const size_t n = std::min(count - done, size_t(kMaxInstancesPerDraw));
      SetInstanceAttributes(firstInstance + done);
      glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(n));
      ++drawCalls;
    }
    firstInstance += count;
  }
}

GlRenderBackend::GlRenderBackend(Window& window) : impl_(std::make_unique<Impl>(window)) { impl_->Init(); }

GlRenderBackend::~GlRenderBackend() { impl_->Destroy(); }

bool GlRenderBackend::ok() const { return impl_->ok; }
int GlRenderBackend::DrawCallsLastFrame() const { return impl_->drawCalls; }
const std::string& GlRenderBackend::driverDescription() const { return impl_->driver; }
TextRenderer& GlRenderBackend::text() { return *impl_->text; }

SurfaceSize GlRenderBackend::Surface() const { return {impl_->window.pixelWidth(), impl_->window.pixelHeight()}; }

void GlRenderBackend::Render(const RenderFrame& frame) {
  Impl& g = *impl_;
  g.drawCalls = 0;
  const int w = frame.width, h = frame.height;
  const int samples = std::min(frame.quality.antiAliasingSamples, int(g.maxSamples));
  const GLuint target = samples > 1 && g.ok ? g.EnsureMultisample(w, h, samples) : 0;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (g.ok) {
    for (const CameraPass& pass : frame.passes) g.DrawPass(pass, frame.lighting, frame.quality);
    g.DrawCanvas(frame);
  }
  if (target) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glBindVertexArray(0);
}

bool GlRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  width = impl_->window.pixelWidth();
  height = impl_->window.pixelHeight();
  std::vector<uint8_t> raw(size_t(width) * size_t(height) * 4);
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL's first row is the bottom one; pictures start at the top.
  rgba.resize(raw.size());
  const size_t row = size_t(width) * 4;
  for (int y = 0; y < height; ++y) std::memcpy(&rgba[size_t(y) * row], &raw[size_t(height - 1 - y) * row], row);
  return glGetError() == GL_NO_ERROR;
}

}  // namespace fr
