#include "platform/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/ui/Canvas.h"

namespace fr {
namespace {

/// A mesh renderer's world placement, worked out once per frame for every camera.
struct Placed {
  const MeshRenderer* renderer;
  Mat4 model;
  Vec3 centre;
  float radius;
  float ringRadius;  ///< world radius of a round mesh's rings (0.5 before scaling), for its detail level
  int layer;
  bool mirrored;
};

/// The six planes of a view volume (a·x + b·y + c·z + d ≥ 0 inside), from view-projection.
struct Frustum {
  std::array<Vec4, 6> planes;
  explicit Frustum(const Mat4& m) {
    const Mat4 t = glm::transpose(m);  // rows of m
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  bool Sees(const Vec3& centre, float radius) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

float MaxAxisScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

/// World radius of a round mesh's rings: the largest of the axes that bend (a cylinder's sides
/// are straight along y; a sphere's and a capsule's caps bend along y too).
float RingRadius(PrimitiveMesh mesh, const Mat4& m) {
  if (mesh == PrimitiveMesh::Cylinder) return 0.5f * std::max(glm::length(Vec3(m[0])), glm::length(Vec3(m[2])));
  return 0.5f * MaxAxisScale(m);
}

std::array<int, 4> Viewport(const Vec4& r, int width, int height) {
  const auto px = [](float f, int size) { return int(std::lround(std::clamp(f, 0.0f, 1.0f) * float(size))); };
  const int x = px(r.x, width), y = px(r.y, height);
  return {x, y, std::max(1, px(r.x + r.z, width) - x), std::max(1, px(r.y + r.w, height) - y)};
}

/// What the frame draws, gathered in one walk over the active hierarchy (depth first, in
/// hierarchy order, as FindObjectsOfType gives them). What stands under an object that holds a
/// canvas is drawn with the interface (the canvas paints its models), not by the scene's
/// cameras, so meshes, particles and trails there are left out; lights and cameras count
/// wherever they are.
/// What a component is to the frame. Found once per component type with dynamic_cast (which
/// compares type names along the class tree, a cost a few hundred components pay every frame
/// otherwise) and remembered by the type's identity.
enum class PartKind : unsigned char { Other, Canvas, Mesh, Trail, Particles, Camera, Light };

PartKind KindOfType(const Component& c) {
  const Component* p = &c;
  PartKind k = PartKind::Other;
  if (dynamic_cast<const Canvas*>(p))
    k = PartKind::Canvas;
  else if (dynamic_cast<const MeshRenderer*>(p))
    k = PartKind::Mesh;
  else if (dynamic_cast<const TrailRenderer*>(p))
    k = PartKind::Trail;
  else if (dynamic_cast<const ParticleSystem*>(p))
    k = PartKind::Particles;
  else if (dynamic_cast<const Camera*>(p))
    k = PartKind::Camera;
  else if (dynamic_cast<const Light*>(p))
    k = PartKind::Light;
  return k;
}

/// The kind of `c`'s type, remembered in a small open-addressed table keyed by the type's
/// identity: a level's frame asks for every component of the scene (thousands), and a
/// probe here is a shift, a mask and a compare where the hashed map divided.
PartKind KindOf(const Component& c) {
  struct Slot {
    const std::type_info* type = nullptr;
    PartKind kind = PartKind::Other;
  };
  constexpr size_t kSlots = 1024;  // a few hundred component types at most
  thread_local std::vector<Slot> table(kSlots);
  thread_local size_t used = 0;
  const std::type_info* type = &typeid(c);
  size_t i = (reinterpret_cast<uintptr_t>(type) >> 4) & (kSlots - 1);
  for (;; i = (i + 1) & (kSlots - 1)) {
    if (table[i].type == type) return table[i].kind;
    if (!table[i].type) break;
  }
  const PartKind k = KindOfType(c);
  if (used < kSlots / 2) {  // keep the table half empty so probes stay short
    table[i] = {type, k};
    ++used;
  }
  return k;
}

struct SceneParts {
  std::vector<const Light*> lights;
  std::vector<Camera*> cameras;
  std::vector<const MeshRenderer*> meshes;
  std::vector<const ParticleSystem*> particleSystems;
  std::vector<const TrailRenderer*> trails;

  explicit SceneParts(const Engine& engine) {
    for (const auto& root : engine.Roots()) Visit(*root, false);
  }

 private:
  std::vector<PartKind> kinds_;  // the kinds of the object being visited, each found once

  void Visit(const GameObject& o, bool onCanvas) {
    if (!o.activeSelf()) return;
    const auto& comps = o.components();
    kinds_.resize(comps.size());
    for (size_t i = 0; i < comps.size(); ++i)
      if ((kinds_[i] = KindOf(*comps[i])) == PartKind::Canvas) onCanvas = true;
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* p = comps[i].get();
      switch (kinds_[i]) {
        case PartKind::Mesh:
          if (!onCanvas) meshes.push_back(static_cast<const MeshRenderer*>(p));
          break;
        case PartKind::Trail:
          if (!onCanvas) trails.push_back(static_cast<const TrailRenderer*>(p));
          break;
        case PartKind::Particles:
          if (!onCanvas) particleSystems.push_back(static_cast<const ParticleSystem*>(p));
          break;
        case PartKind::Camera:
          cameras.push_back(static_cast<Camera*>(p));
          break;
        case PartKind::Light:
          lights.push_back(static_cast<const Light*>(p));
          break;
        case PartKind::Canvas:
        case PartKind::Other:
          break;
      }
    }
    for (const auto& child : o.children()) Visit(*child, onCanvas);
  }
};

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

void AddTrail(const TrailRenderer& trail, const Vec3& eye, std::vector<TrailStrip>& out) {
  // Oldest point first, through the newest, to where the object is now.
  struct Point {
    Vec3 p;
    float age;
  };
  std::vector<Point> pts;
  for (const TrailPoint& tp : trail.points()) pts.push_back({tp.position, tp.age});
  const Vec3 now = trail.transform().position();
  if (pts.empty() || glm::length(pts.back().p - now) > 1e-4f) pts.push_back({now, 0});
  if (pts.size() < 2) return;
  const float life = std::max(trail.time, 1e-4f);
  TrailStrip strip;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Vec3 prev = pts[i == 0 ? 0 : i - 1].p, next = pts[std::min(i + 1, pts.size() - 1)].p;
    const Vec3 along = next - prev;
    Vec3 side = glm::cross(along, eye - pts[i].p);
    const float len = glm::length(side);
    if (len < 1e-6f) continue;  // seen end on: no width to show
    side *= 0.5f * trail.WidthAt(pts[i].age) / len;
    // The ribbon fades out toward its oldest end.
    Color c = trail.color;
    c.a *= std::clamp(1.0f - pts[i].age / life, 0.0f, 1.0f);
    strip.vertices.push_back({pts[i].p - side, c});
    strip.vertices.push_back({pts[i].p + side, c});
  }
  if (strip.vertices.size() >= 4) out.push_back(std::move(strip));
}

}  // namespace

RenderFrame FrameBuilder::Build(const Engine& engine, int width, int height, RenderStats* stats) {
  RenderFrame frame;
  frame.width = std::max(1, width);
  frame.height = std::max(1, height);
  frame.quality = Quality::Current();
  RenderStats local;
  RenderStats& st = stats ? *stats : local;
  const int frames = st.frames;
  st = {};
  st.frames = frames;

  // Light and fog.
  FrameLighting& lit = frame.lighting;
  const SceneParts parts(engine);
  const Light* light = nullptr;
  for (const Light* l : parts.lights)
    if (l->enabled()) {
      light = l;
      break;
    }
  if (light) {
    lit.lightDirection = light->Direction();
    lit.lightColor = Scaled(light->color, std::max(0.0f, light->intensity));
    lit.lightColor.a = 1;
  }
  lit.ambient = RenderSettings::ambientLight;
  lit.fog = RenderSettings::fog;
  lit.fogMode = RenderSettings::fogMode;
  lit.fogColor = RenderSettings::fogColor;
  lit.fogStart = RenderSettings::fogStartDistance;
  lit.fogEnd = std::max(RenderSettings::fogEndDistance, RenderSettings::fogStartDistance + 1e-3f);
  lit.fogDensity = RenderSettings::fogDensity;

  std::vector<Camera*> cameras;
  for (Camera* c : parts.cameras)
    if (c->enabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) return frame;

  // Found through the active hierarchy only, so switched-off objects never appear.
  std::vector<Placed> placed;
  placed.reserve(parts.meshes.size());
  for (const MeshRenderer* r : parts.meshes) {
    if (!r->enabled()) continue;
    const Mat4 model = r->transform().LocalToWorldMatrix();
    placed.push_back({r, model, Vec3(model[3]), PrimitiveMeshes::BoundingRadius(r->mesh) * MaxAxisScale(model),
                      PrimitiveMeshes::IsRound(r->mesh) ? RingRadius(r->mesh, model) : 0, r->gameObject().layer,
                      glm::determinant(glm::mat3(model)) < 0});
  }
  const auto& particleSystems = parts.particleSystems;
  const auto& trails = parts.trails;

  for (const Camera* cam : cameras) {
    CameraPass pass;
    pass.viewport = Viewport(cam->rect, frame.width, frame.height);
    pass.view = cam->ViewMatrix();
    pass.projection = cam->ProjectionMatrix(float(pass.viewport[2]) / float(pass.viewport[3]));
    pass.position = cam->transform().position();
    pass.clearFlags = cam->clearFlags;
    pass.background = cam->backgroundColor;
    const Mat4 viewProj = pass.projection * pass.view;
    const Frustum frustum(viewProj);
    const Vec3 eye = pass.position;
    // Window pixels per world unit at clip w = 1 (w is the depth in front of the camera).
    const float pixelsAtUnitDepth = std::abs(pass.projection[1][1]) * 0.5f * float(pass.viewport[3]);

    // A plane's cells only carry per-vertex fog: with fog per pixel (or none) one cell
    // draws the same picture.
    const int planeDetail = frame.quality.perPixelFog || !lit.fog ? 1 : 0;
    // Batches by (mesh, detail, see-through, mirrored), in a fixed order.
    std::array<MeshBatch, kPrimitiveMeshCount * kMeshDetailLevels * 4> buckets;
    for (const Placed& p : placed) {
      if (!cam->SeesLayer(p.layer)) continue;
      if (!frustum.Sees(p.centre, p.radius)) {
        ++st.culled;
        continue;
      }
      const MeshRenderer& r = *p.renderer;
      const bool transparent = r.color.a < 0.999f;
      int detail = r.mesh == PrimitiveMesh::Plane ? planeDetail : 0;
      // A see-through soft disc (a shadow) shows nothing outside its circle: the polygon
      // around the circle blends the same pixels, without the square's empty corners.
      if (detail == 1 && transparent && r.pattern == SurfacePattern::SoftDisc) detail = 2;
      if (p.ringRadius > 0) {
        // Drawn small, a round mesh's full ring count adds triangles no pixel shows.
        const Vec4 wRow(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]);
        const float w = glm::dot(wRow, Vec4(p.centre, 1)) - p.radius;  // the ball's nearest depth
        if (w > 1e-3f) detail = PrimitiveMeshes::DetailFor(r.mesh, p.ringRadius * pixelsAtUnitDepth / w);
      }
      MeshBatch& b = buckets[size_t((int(r.mesh) * kMeshDetailLevels + detail) * 4 + (transparent ? 2 : 0) +
                                    (p.mirrored ? 1 : 0))];
      b.mesh = r.mesh;
      b.detail = detail;
      b.transparent = transparent;
      b.mirrored = p.mirrored;
      MeshInstance& inst = b.instances.emplace_back();
      inst.model = p.model;
      inst.color = r.color;
      inst.material = Vec4(r.materialOffset.x, r.materialOffset.y, float(int(r.pattern)), r.patternScale);
      inst.distance = glm::length(p.centre - eye);
      ++st.meshesByKind[size_t(r.mesh)];
      ++st.meshes;
      st.triangles += int(PrimitiveMeshes::Get(r.mesh, detail).indices.size() / 3);
    }
    // Solid meshes go nearest first, so what stands behind a runner fails the depth test before
    // it is shaded; the round meshes (the crowd, the giant) before the boxes and planes of the
    // road and scenery they cover. Only exactly equal depths could tell the order apart, and
    // solid faces of different meshes do not overlap at equal depth. See-through meshes go
    // farthest first, to blend over what is behind them.
    for (const bool roundPass : {true, false})
      for (MeshBatch& b : buckets) {
        if (b.instances.empty() || b.transparent || PrimitiveMeshes::IsRound(b.mesh) != roundPass) continue;
        ++st.batches;
        std::stable_sort(b.instances.begin(), b.instances.end(),
                         [](const MeshInstance& x, const MeshInstance& y) { return x.distance < y.distance; });
        pass.opaque.push_back(std::move(b));
      }
    for (MeshBatch& b : buckets) {
      if (b.instances.empty() || !b.transparent) continue;
      ++st.batches;
      std::stable_sort(b.instances.begin(), b.instances.end(),
                       [](const MeshInstance& x, const MeshInstance& y) { return x.distance > y.distance; });
      pass.transparent.push_back(std::move(b));
    }

    // Particles: the quality level's share of each effect, spread evenly over its particles;
    // each fades out over the last quarter of its life.
    const float density = std::clamp(frame.quality.particleDensity, 0.0f, 1.0f);
    for (const ParticleSystem* ps : particleSystems) {
      if (!cam->SeesLayer(ps->gameObject().layer)) continue;
      const auto& list = ps->particles();
      for (size_t i = 0; i < list.size(); ++i) {
        if (std::floor(float(i + 1) * density) == std::floor(float(i) * density)) continue;
        const Particle& p = list[i];
        const Vec3 world = ps->WorldPosition(p);
        if (!frustum.Sees(world, p.size)) continue;
        Color c = p.color;
        const float left = p.lifetime - p.age;
        c.a *= std::clamp(left / std::max(0.25f * p.lifetime, 1e-4f), 0.0f, 1.0f);
        if (c.a <= 0) continue;
        pass.particles.push_back({world, p.size, c});
      }
    }
    for (const TrailRenderer* t : trails)
      if (cam->SeesLayer(t->gameObject().layer)) AddTrail(*t, eye, pass.trails);
    st.particles += int(pass.particles.size());
    st.trails += int(pass.trails.size());
    ++st.cameras;
    frame.passes.push_back(std::move(pass));
  }
  return frame;
}

}  // namespace fr
