// The OpenGL backend's setup and teardown (the programs, the primitive meshes on the GPU, the
// instance, particle, trail and canvas buffers), the multisampled target, and the entry points
// behind GlRenderBackend.h: a frame drawn, the picture read back. A camera pass is drawn in
// GlScenePass.cpp, the canvas in GlCanvasDraw.cpp.
#include "platform/render/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/GlRenderBackendState.h"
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

// The prefix and the body go to GL as two strings that it joins into one source, so the version
// line in the prefix comes first, where GLSL needs it, and a body must not bring its own. On
// failure the compiler's log is written out and the shader is deleted; the 0 returned is never a
// real shader name, so BuildProgram can test for it.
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
  // Both shaders are compiled before either result is looked at, so one run logs the errors of
  // both. The one that did compile has to be deleted here, as no program will own it.
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  p.id = glCreateProgram();
  glAttachShader(p.id, v);
  glAttachShader(p.id, f);
  glLinkProgram(p.id);
  // Deleting an attached shader only marks it: GL keeps it until the program that holds it is
  // deleted, so nothing else has to remember these two names.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
    Log::Error(std::string("GlRenderBackend: the ") + what + " program does not link: " + log);
    glDeleteProgram(p.id);
    // An id of 0 means "not built" to MeshProgram and Destroy, so the deleted name must not stay
    // behind.
    p.id = 0;
    return false;
  }
  return true;
}

}  // namespace

// Runs once, from the constructor, with the window's context current. A failed program leaves ok
// false but does not stop the setup: the buffers and the text renderer are still made, so text()
// and Destroy work either way.
void GlRenderBackend::Impl::Init() {
  driver = std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
           reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const bool desktop = epoxy_is_desktop_gl();
  // OpenGL ES gives floats in fragment shaders no default precision, so its prefix has to state
  // one; the desktop prefix is the version line alone.
  prefix = desktop ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  // The chain stops at the first failure, leaving later programs with id 0. Only two mesh variants
  // are built here, both with all patterns: per-pixel linear fog and no fog. A fault in the shared
  // mesh source thus shows at startup, while other variants wait for their first use.
  ok = MeshProgram(true, 1) && MeshProgram(false, 0) &&
       BuildProgram(sky, prefix, GlShaderSources::kSkyVertex, GlShaderSources::kSkyFragment, "sky") &&
       BuildProgram(particle, prefix, GlShaderSources::kParticleVertex, GlShaderSources::kParticleFragment,
                    "particle") &&
       BuildProgram(trail, prefix, GlShaderSources::kTrailVertex, GlShaderSources::kTrailFragment, "trail") &&
       BuildProgram(canvas, prefix, GlShaderSources::kCanvasVertex, GlShaderSources::kCanvasFragment, "canvas");

  // Graphics memory as the driver tells it, for the quality choice.
  int memoryMB = 2048;
  // Both extensions answer in kilobytes, hence the division by 1024. With neither present, or an
  // answer of 0, the 2048 MB default stands.
  if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
    GLint kb = 0;
    glGetIntegerv(kNvxDedicatedVidmemKb, &kb);
    if (kb > 0) memoryMB = kb / 1024;
  } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
    // This query writes four integers, so the array needs all four places even though only the
    // first, the total free memory, is used.
    GLint v[4] = {};
    glGetIntegerv(kAtiTextureFreeMemory, v);
    if (v[0] > 0) memoryMB = v[0] / 1024;
  }
  Graphics::SetMemorySizeMB(memoryMB);
  // Render caps the requested sample count with this, and EnsureMultisample sets it to 0 to turn
  // multisampling off.
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);

  // The shared per-instance buffer.
  glGenBuffers(1, &instanceVbo);

  // One index covers kind and detail, laid out as MeshFor looks them up: kind times
  // kMeshDetailLevels plus detail. With three levels, for example, k = 7 would be kind 2 at detail
  // 1.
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
    // The index buffer binding is recorded in the bound vertex array, so DrawBatches gets the
    // indices by binding m.vao alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    m.indexCount = GLsizei(data.indices.size());
    // An attribute pointer remembers the array buffer bound when it is set. Attributes 0 to 2 have
    // already taken the mesh's own vertices, so switching here makes 3 to 7 read the shared
    // instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (GLuint loc = 3; loc <= 7; ++loc) {
      glEnableVertexAttribArray(loc);
      // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
      glVertexAttribDivisor(loc, 1);
    }
    SetInstanceAttributes(0);
  }

  // The sky has no vertex attributes, but a core profile draws nothing without a vertex array
  // bound, so DrawSky binds this empty one.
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
  // Attributes 1 and 2 are only switched on here; DrawPass sets their pointers for each chunk of
  // particles, after binding particleVbo.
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
  // The colour follows three position floats, so it starts 12 bytes into a 28-byte vertex.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kTrailFloats * sizeof(float), Offset(3 * sizeof(float)));

  glGenVertexArrays(1, &canvasVao);
  glBindVertexArray(canvasVao);
  glGenBuffers(1, &canvasVbo);
  glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
  // Fourteen floats make 56 bytes. The attributes below start at bytes 0, 8, 16, 32 and 48, and
  // the last one's 8 bytes end exactly at the stride; a change to kCanvasFloats has to be matched
  // here.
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

// The clamp and the mask keep the index within the 64 variants: fog place and mode choose a group
// of eight, the pattern bits the place in it. Per-pixel fog, mode 2 and patterns 5 give (4 + 2) *
// 8 + 5 = 53. The pointer stays valid as long as the Impl, since the array never moves; null makes
// DrawBatches skip the batch.
Program* GlRenderBackend::Impl::MeshProgram(bool fogPerPixel, int fogMode, unsigned patterns) {
  fogMode = std::clamp(fogMode, 0, 3);
  patterns &= kAllPatterns;
  Program& p = meshVariants[size_t(((fogPerPixel ? 4 : 0) + fogMode) * 8 + int(patterns))];
  // A variant that failed keeps id 0, so the next request compiles it and logs the error again.
  if (!p.id) {
    const auto flag = [&](const char* name, unsigned bit) {
      return std::string("#define ") + name + ((patterns & bit) ? " 1\n" : " 0\n");
    };
    const std::string defines = prefix + "#define FOG_PER_PIXEL " + (fogPerPixel ? "1" : "0") + "\n#define FOG_MODE " +
                                std::to_string(fogMode) + "\n" + flag("PATTERN_STRIPES", kPatternStripes) +
                                flag("PATTERN_CHECKER", kPatternChecker) + flag("PATTERN_SOFT_DISC", kPatternSoftDisc);
    if (!BuildProgram(p, defines, GlShaderSources::kMeshVertex, GlShaderSources::kMeshFragment, "mesh")) return nullptr;
  }
  return &p;
}

// Changes whichever vertex array is bound and reads from whichever array buffer is bound, so the
// caller must bind the mesh's vao and instanceVbo first.
void GlRenderBackend::Impl::SetInstanceAttributes(size_t firstInstance) {
  // The VAO's instance attributes read the shared buffer from `firstInstance` on (OpenGL ES
  // 3.0 has no base-instance draw, so each chunk points the attributes at its own part).
  const GLsizei stride = kInstanceFloats * sizeof(float);
  // An instance is 20 floats, or 80 bytes: from instance 10 on, the base is 800 and the five
  // attributes start at 800, 816, 832, 848 and 864.
  const size_t base = firstInstance * size_t(stride);
  // Three model rows, the colour and the material: five vec4s.
  for (GLuint a = 0; a < 5; ++a)
    glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + a * 4 * sizeof(float)));
}

// Needs the context still current. GL ignores the name 0 in these delete calls, so objects that
// were never made do no harm.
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
  // Checked apart from msFbo, because EnsureMultisample can drop the framebuffer and keep its two
  // renderbuffers.
  if (msColor) glDeleteRenderbuffers(1, &msColor);
  if (msDepth) glDeleteRenderbuffers(1, &msDepth);
  // The text renderer is released here, at a known point in the teardown, not later with the
  // Impl's other members.
  text.reset();
}

// Returns the framebuffer for this size and sample count, or 0 to draw straight to the window. The
// names are made once; a change of size or samples only gives the renderbuffers new storage.
GLuint GlRenderBackend::Impl::EnsureMultisample(int w, int h, int samples) {
  if (msFbo && msWidth == w && msHeight == h && msSamples == samples) return msFbo;
  if (!msFbo) {
    glGenFramebuffers(1, &msFbo);
    glGenRenderbuffers(1, &msColor);
    glGenRenderbuffers(1, &msDepth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, msColor);
  // Colour and depth take the same sample count, without which the framebuffer would not be
  // complete.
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
    // Render then computes, say, min(4, 0) = 0 samples and draws straight to the window in every
    // later frame.
    maxSamples = 0;  // do not try again
  }
  return msFbo;
}

GlRenderBackend::GlRenderBackend(Window& window) : impl_(std::make_unique<Impl>(window)) { impl_->Init(); }

// The Impl holds bare GL names that free nothing by themselves, so Destroy must run before impl_
// goes.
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
  // A count of 1 or less needs no separate image, and without working programs there is nothing to
  // smooth.
  const GLuint target = samples > 1 && g.ok ? g.EnsureMultisample(w, h, samples) : 0;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, w, h);
  // Scissoring and the depth mask both limit glClear, so they are reset before it; otherwise state
  // left by earlier drawing could keep parts of the last picture or its depth.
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
    // Copying to the window's framebuffer merges the samples of each pixel into one. Such a copy
    // cannot scale, so both rectangles are the same size; depth is left out, as nothing after this
    // needs it.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glBindVertexArray(0);
}

// The outputs are sized and filled even when the result is false, so the caller must check it
// before using the picture.
bool GlRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  width = impl_->window.pixelWidth();
  height = impl_->window.pixelHeight();
  std::vector<uint8_t> raw(size_t(width) * size_t(height) * 4);
  // Clears errors left by earlier calls, so the check at the end speaks only for this read.
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL's first row is the bottom one; pictures start at the top.
  rgba.resize(raw.size());
  const size_t row = size_t(width) * 4;
  // With a height of 3, picture row 0 comes from raw row 2, row 1 from row 1 and row 2 from row 0.
  for (int y = 0; y < height; ++y) std::memcpy(&rgba[size_t(y) * row], &raw[size_t(height - 1 - y) * row], row);
  return glGetError() == GL_NO_ERROR;
}

}  // namespace fr
