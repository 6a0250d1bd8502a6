// The OpenGL backend's interface canvas: pictures kept as textures while someone holds them,
// texts placed in the atlas, every sprite, text and picture as quads in one upload drawn run by
// run (clip, picture), and the runs of 3D meshes drawn over the canvas with their own depth.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/Log.h"
#include "platform/render/CanvasViewport.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/GlRenderBackendState.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/TextRenderer.h"

namespace fr {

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
      PushInstance(data, c.model, c.color, c.material);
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

}  // namespace fr
