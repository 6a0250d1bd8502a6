// One camera pass of the OpenGL backend: the pass cleared, every mesh instance uploaded once and
// drawn by batch (solid, then the sky where they left room, then see-through), then the trail
// ribbons and the particle billboards, each with the frame's fog.
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/GlRenderBackend.h"
#include "platform/render/GlRenderBackendState.h"
#include "platform/render/RenderFrame.h"

namespace fr {
namespace {

void SetColor3(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }

}  // namespace

void GlRenderBackend::Impl::SetFog(Program& p, const FrameLighting& lit) {
  const float mode = lit.fog ? 1.0f + float(int(lit.fogMode)) : 0.0f;
  glUniform4f(p.U("uFog"), lit.fogStart, lit.fogEnd, lit.fogDensity, mode);
  SetColor3(p.U("uFogColor"), lit.fogColor);
}

void GlRenderBackend::Impl::DrawBatches(const std::vector<MeshBatch>& batches, size_t& firstInstance,
                                        const std::function<bool(const MeshBatch&)>& useProgram) {
  for (const MeshBatch& b : batches) {
    if (!useProgram(b)) {
      firstInstance += b.instances.size();
      continue;
    }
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
      for (const MeshInstance& inst : b.instances) PushInstance(scratch, inst.model, inst.color, inst.material);
  if (!scratch.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch.size() * sizeof(float)), scratch.data(), GL_STREAM_DRAW);
    // Each batch takes the program variant of the patterns its instances show (plain meshes
    // none, the shadows only the soft disc); the pass's light and fog go into a variant when
    // it becomes current.
    const int fogMode = lit.fog ? 1 + int(lit.fogMode) : 0;
    Program* current = nullptr;
    const auto useProgram = [&](const MeshBatch& b) {
      Program* p = MeshProgram(q.perPixelFog, fogMode, PatternsOf(b));
      if (!p) return false;
      if (p == current) return true;
      current = p;
      glUseProgram(p->id);
      glUniformMatrix4fv(p->U("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
      glUniform3f(p->U("uEye"), pass.position.x, pass.position.y, pass.position.z);
      glUniform3f(p->U("uLightDir"), lit.lightDirection.x, lit.lightDirection.y, lit.lightDirection.z);
      SetColor3(p->U("uLightColor"), lit.lightColor);
      SetColor3(p->U("uAmbient"), lit.ambient);
      SetFog(*p, lit);
      return true;
    };
    size_t first = 0;
    DrawBatches(pass.opaque, first, useProgram);
    if (pass.clearFlags == CameraClearFlags::Skybox) {
      DrawSky(pass, lit, viewProj);
      current = nullptr;
    }
    // See-through meshes blend over what is drawn and leave the depth as it is.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    DrawBatches(pass.transparent, first, useProgram);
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

}  // namespace fr
