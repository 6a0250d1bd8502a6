#include "platform/render/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace fr {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  const auto base = uint32_t(m.vertices.size());
  m.vertices.push_back({a, n, {0, 0}});
  m.vertices.push_back({b, n, {1, 0}});
  m.vertices.push_back({c, n, {1, 1}});
  m.vertices.push_back({d, n, {0, 1}});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

/// One point of a surface of revolution's profile (about the y axis).
struct ProfilePoint {
  float radius, y;
  float normalRadial, normalY;
  float v;
};

/// Turns a profile about y in `segments` steps; u runs once around, v along the profile.
void AddLathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
  const auto base = uint32_t(m.vertices.size());
  for (int s = 0; s <= segments; ++s) {
    const float u = float(s) / float(segments);
    const float a = u * 2 * kPi;
    const float sx = std::sin(a), cz = std::cos(a);
    for (const ProfilePoint& p : profile) {
      const Vec3 pos(p.radius * sx, p.y, p.radius * cz);
      const Vec3 n = glm::normalize(Vec3(p.normalRadial * sx, p.normalY, p.normalRadial * cz));
      m.vertices.push_back({pos, n, {u, p.v}});
    }
  }
  const auto rows = uint32_t(profile.size());
  for (uint32_t s = 0; s < uint32_t(segments); ++s)
    for (uint32_t r = 0; r + 1 < rows; ++r) {
      const uint32_t a = base + s * rows + r, b = a + 1, c = a + rows, d = c + 1;
      // Rings that shrink to a point (the poles) give no triangle on their degenerate side.
      if (profile[r].radius > 1e-5f) m.indices.insert(m.indices.end(), {a, c, b});
      if (profile[r + 1].radius > 1e-5f) m.indices.insert(m.indices.end(), {b, c, d});
    }
}

/// A flat disc facing `up` (+1 or −1 along y) at height y.
void AddDisc(MeshData& m, float radius, float y, float up, int segments) {
  const auto centre = uint32_t(m.vertices.size());
  const Vec3 n(0, up, 0);
  m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    const float a = float(s) / float(segments) * 2 * kPi;
    const float sx = std::sin(a), cz = std::cos(a);
    m.vertices.push_back({{radius * sx, y, radius * cz}, n, {0.5f + 0.5f * sx, 0.5f + 0.5f * cz}});
  }
  for (uint32_t s = 0; s < uint32_t(segments); ++s)
    m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

/// Quarter circle of a hemisphere's profile from the pole to the equator.
void AddHemisphereProfile(std::vector<ProfilePoint>& out, float radius, float centreY, bool top, int steps, float v0,
                          float v1, bool includeEquator) {
  for (int i = 0; i <= steps; ++i) {
    if (i == steps && !includeEquator) break;
    const float t = float(i) / float(steps);  // 0 at the pole, 1 at the equator
    const float polar = t * kPi / 2;          // angle from the pole
    const float r = radius * std::sin(polar);
    const float h = radius * std::cos(polar);
    const float y = top ? centreY + h : centreY - h;
    out.push_back({r, y, std::sin(polar), top ? std::cos(polar) : -std::cos(polar), v0 + (v1 - v0) * t});
  }
}

/// Orders every triangle counter-clockwise seen from outside (along its vertices' normals),
/// whichever way the builder above produced it, and measures the bounding radius.
void Finish(MeshData& m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
  for (const MeshVertex& v : m.vertices) m.boundingRadius = std::max(m.boundingRadius, glm::length(v.position));
}

MeshData Box() {
  MeshData m;
  const float h = 0.5f;
  AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});       // +z
  AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});  // −z
  AddQuad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});       // +x
  AddQuad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});  // −x
  AddQuad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});       // +y
  AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});  // −y
  return m;
}

/// Segments around the round meshes at each detail level, and steps along a quarter circle of
/// their profiles (sphere: twice that from pole to pole; capsule: that per cap).
constexpr std::array<int, kMeshDetailLevels> kSegments{24, 12, 8};
constexpr std::array<int, kMeshDetailLevels> kQuarterSteps{8, 4, 3};

MeshData Sphere(int detail) {
  MeshData m;
  std::vector<ProfilePoint> profile;
  const int rings = 2 * kQuarterSteps[size_t(detail)];
  for (int i = 0; i <= rings; ++i) {
    const float polar = float(i) / float(rings) * kPi;  // from the top pole down
    profile.push_back({0.5f * std::sin(polar), 0.5f * std::cos(polar), std::sin(polar), std::cos(polar),
                       1 - float(i) / float(rings)});
  }
  AddLathe(m, profile, kSegments[size_t(detail)]);
  return m;
}

MeshData Capsule(int detail) {
  MeshData m;
  std::vector<ProfilePoint> profile;
  const int steps = kQuarterSteps[size_t(detail)];
  // Top cap (v 1 → 0.75), straight side (0.75 → 0.25), bottom cap (0.25 → 0).
  AddHemisphereProfile(profile, 0.5f, 0.5f, true, steps, 1.0f, 0.75f, true);
  std::vector<ProfilePoint> bottom;
  AddHemisphereProfile(bottom, 0.5f, -0.5f, false, steps, 0.0f, 0.25f, true);
  for (auto it = bottom.rbegin(); it != bottom.rend(); ++it) profile.push_back(*it);
  AddLathe(m, profile, kSegments[size_t(detail)]);
  return m;
}

MeshData Cylinder(int detail) {
  MeshData m;
  const int segments = kSegments[size_t(detail)];
  AddLathe(m, {{0.5f, 1, 1, 0, 1}, {0.5f, -1, 1, 0, 0}}, segments);
  AddDisc(m, 0.5f, 1, 1, segments);
  AddDisc(m, 0.5f, -1, -1, segments);
  return m;
}

MeshData Plane(int detail) {
  // Split into 10 × 10 cells so per-vertex fog (quality level 0) still fades along a floor;
  // level 1 is one cell, for fog worked out per pixel, where the cells add vertices and no
  // pixel (the surface is flat, its uv linear across it). Level 2 is the 16-sided polygon
  // around the circle the square holds, for a see-through soft disc (a shadow): the square's
  // corners outside that circle are wholly see-through, so it draws the same picture with a
  // fifth fewer pixels. Its corners lie on the square's edges (turned half a side), its sides
  // touch the circle.
  MeshData m;
  if (detail == 2) {
    constexpr int kSides = 16;
    const float pi = 3.14159265f, corner = 0.5f / std::cos(pi / kSides);  // in uv
    m.vertices.push_back({{0, 0, 0}, {0, 1, 0}, {0.5f, 0.5f}});
    for (int i = 0; i < kSides; ++i) {
      const float a = (float(i) + 0.5f) * 2 * pi / kSides;
      const float u = std::clamp(0.5f + corner * std::cos(a), 0.0f, 1.0f);
      const float v = std::clamp(0.5f + corner * std::sin(a), 0.0f, 1.0f);
      m.vertices.push_back({{u * 10 - 5, 0, v * 10 - 5}, {0, 1, 0}, {u, v}});
    }
    for (uint32_t i = 0; i < uint32_t(kSides); ++i)
      m.indices.insert(m.indices.end(), {0u, 1 + i, 1 + (i + 1) % kSides});
    return m;
  }
  const int cells = detail == 0 ? 10 : 1;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      const float u = float(x) / float(cells), v = float(z) / float(cells);
      m.vertices.push_back({{u * 10 - 5, 0, v * 10 - 5}, {0, 1, 0}, {u, v}});
    }
  for (uint32_t z = 0; z < uint32_t(cells); ++z)
    for (uint32_t x = 0; x < uint32_t(cells); ++x) {
      const uint32_t a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
      m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
    }
  return m;
}

}  // namespace

const MeshData& PrimitiveMeshes::Get(PrimitiveMesh mesh, int detail) {
  using Levels = std::array<MeshData, kMeshDetailLevels>;
  static const std::array<Levels, kPrimitiveMeshCount> meshes = [] {
    std::array<Levels, kPrimitiveMeshCount> all;
    for (int d = 0; d < kMeshDetailLevels; ++d) {
      all[size_t(PrimitiveMesh::Box)][size_t(d)] = Box();
      all[size_t(PrimitiveMesh::Sphere)][size_t(d)] = Sphere(d);
      all[size_t(PrimitiveMesh::Capsule)][size_t(d)] = Capsule(d);
      all[size_t(PrimitiveMesh::Cylinder)][size_t(d)] = Cylinder(d);
      all[size_t(PrimitiveMesh::Plane)][size_t(d)] = Plane(d);
    }
    for (Levels& levels : all)
      for (MeshData& m : levels) Finish(m);
    return all;
  }();
  return meshes[size_t(mesh)][size_t(std::clamp(detail, 0, kMeshDetailLevels - 1))];
}

bool PrimitiveMeshes::IsRound(PrimitiveMesh mesh) {
  return mesh == PrimitiveMesh::Sphere || mesh == PrimitiveMesh::Capsule || mesh == PrimitiveMesh::Cylinder;
}

int PrimitiveMeshes::DetailFor(PrimitiveMesh mesh, float ringPixels) {
  if (!IsRound(mesh)) return 0;
  // A ring of n straight segments strays r·(1 − cos(π/n)) from its circle at mid-segment;
  // take the coarsest level that keeps that within half a pixel (the profile's steps are as
  // fine as the ring's or finer).
  for (int d = kMeshDetailLevels - 1; d > 0; --d)
    if (ringPixels * (1 - std::cos(kPi / float(kSegments[size_t(d)]))) <= 0.5f) return d;
  return 0;
}

}  // namespace fr
