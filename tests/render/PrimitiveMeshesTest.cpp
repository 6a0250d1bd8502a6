// The primitive meshes: sizes content relies on, and triangles that face outward (the GL
// backend culls back faces, so a wrongly wound triangle would vanish from the screen).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/PrimitiveMeshes.h"

using namespace fr;

namespace {

struct MeshCase {
  PrimitiveMesh mesh;
  Vec3 halfExtent;  // of the bounding box
  float radius;     // of the bounding ball about the centre
};

TEST(PrimitiveMeshesTest, SizesAndOutwardFacingTriangles) {
  const MeshCase cases[] = {
      {PrimitiveMesh::Box, {0.5f, 0.5f, 0.5f}, std::sqrt(0.75f)},
      {PrimitiveMesh::Sphere, {0.5f, 0.5f, 0.5f}, 0.5f},
      {PrimitiveMesh::Capsule, {0.5f, 1, 0.5f}, 1},
      {PrimitiveMesh::Cylinder, {0.5f, 1, 0.5f}, std::sqrt(1.25f)},
      {PrimitiveMesh::Plane, {5, 0, 5}, std::sqrt(50.0f)},
  };
  for (const MeshCase& c : cases)
    for (int detail = 0; detail < kMeshDetailLevels; ++detail) {
      const MeshData& m = PrimitiveMeshes::Get(c.mesh, detail);
      SCOPED_TRACE(std::string(PrimitiveMeshName(c.mesh)) + " at detail " + std::to_string(detail));
      ASSERT_FALSE(m.indices.empty());
      ASSERT_EQ(m.indices.size() % 3, 0u);
      Vec3 lo(1e9f), hi(-1e9f);
      for (const MeshVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1, 1e-4);
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.x, 1);
      }
      EXPECT_NEAR(hi.x, c.halfExtent.x, 1e-4);
      EXPECT_NEAR(hi.y, c.halfExtent.y, 1e-4);
      EXPECT_NEAR(hi.z, c.halfExtent.z, 1e-4);
      EXPECT_NEAR(lo.x, -c.halfExtent.x, 1e-4);
      EXPECT_NEAR(lo.y, -c.halfExtent.y, 1e-4);
      // A plane's level 2, the polygon around its disc, reaches only as far as its corners.
      const bool disc = c.mesh == PrimitiveMesh::Plane && detail == 2;
      EXPECT_NEAR(m.boundingRadius, disc ? 5 / std::cos(glm::pi<float>() / 16) : c.radius, 1e-4);
      for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   cc = m.vertices[m.indices[i + 2]].position;
        const Vec3 face = glm::cross(b - a, cc - a);
        ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << i / 3;
        // Every shape but the plane is convex around its centre: its faces point away from it.
        const Vec3 outward = c.mesh == PrimitiveMesh::Plane ? Vec3(0, 1, 0) : (a + b + cc) / 3.0f;
        EXPECT_GT(glm::dot(face, outward), 0) << "triangle " << i / 3 << " faces inward";
      }
    }
}

TEST(PrimitiveMeshesTest, RoundMeshesHaveFewerTrianglesAtEachCoarserLevel) {
  for (PrimitiveMesh mesh : {PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder}) {
    SCOPED_TRACE(std::string(PrimitiveMeshName(mesh)));
    EXPECT_TRUE(PrimitiveMeshes::IsRound(mesh));
    for (int d = 1; d < kMeshDetailLevels; ++d)
      EXPECT_LT(PrimitiveMeshes::Get(mesh, d).indices.size(), PrimitiveMeshes::Get(mesh, d - 1).indices.size())
          << "level " << d;
  }
  for (PrimitiveMesh mesh : {PrimitiveMesh::Box, PrimitiveMesh::Plane}) EXPECT_FALSE(PrimitiveMeshes::IsRound(mesh));
  EXPECT_EQ(PrimitiveMeshes::Get(PrimitiveMesh::Box, 2).indices, PrimitiveMeshes::Get(PrimitiveMesh::Box, 0).indices);
}

TEST(PrimitiveMeshesTest, APlaneIsTenByTenCellsAtFullDetailAndOneCellCoarser) {
  // The cells only carry per-vertex fog; the one-cell plane spans the same square with the
  // same corners' uv, so a surface worked out per pixel is the same picture.
  EXPECT_EQ(PrimitiveMeshes::Get(PrimitiveMesh::Plane, 0).indices.size(), 10u * 10u * 6u);
  {  // level 1 (level 2 is the polygon around the soft disc, below)
    const int d = 1;
    const MeshData& m = PrimitiveMeshes::Get(PrimitiveMesh::Plane, d);
    ASSERT_EQ(m.indices.size(), 6u) << "level " << d;
    ASSERT_EQ(m.vertices.size(), 4u);
    for (const MeshVertex& v : m.vertices) {
      EXPECT_EQ(std::abs(v.position.x), 5);
      EXPECT_EQ(std::abs(v.position.z), 5);
      EXPECT_EQ(v.position.y, 0);
      EXPECT_EQ(v.uv, Vec2(v.position.x + 5, v.position.z + 5) / 10.0f);
    }
  }
}

TEST(PrimitiveMeshesTest, APlanesLevelTwoHoldsTheWholeSoftDiscInAFifthLessArea) {
  // The soft disc fades to nothing at uv radius 0.5: the polygon must hold that circle (each
  // side at least 0.5 from the middle), stay inside the square with the square's uv at each
  // point, and leave out the square's corners.
  const MeshData& m = PrimitiveMeshes::Get(PrimitiveMesh::Plane, 2);
  for (const MeshVertex& v : m.vertices) {
    EXPECT_EQ(v.position.y, 0);
    EXPECT_NEAR(v.uv.x, (v.position.x + 5) / 10, 1e-6f);
    EXPECT_NEAR(v.uv.y, (v.position.z + 5) / 10, 1e-6f);
    EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1) << v.uv.x << "," << v.uv.y;
  }
  float area = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec2 a = m.vertices[m.indices[i]].uv, b = m.vertices[m.indices[i + 1]].uv,
               c = m.vertices[m.indices[i + 2]].uv;
    area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    // Every triangle is a slice from the middle: its outer side is a side of the polygon.
    ASSERT_EQ(a, Vec2(0.5f, 0.5f));
    const Vec2 side = glm::normalize(c - b);
    const Vec2 toMiddle = a - b;
    EXPECT_GE(std::abs(side.x * toMiddle.y - side.y * toMiddle.x), 0.5f - 1e-5f) << "triangle " << i / 3;
  }
  EXPECT_GT(area, glm::pi<float>() * 0.25f);
  EXPECT_LT(area, 0.8f);
}

/// The corners of a detail level's widest ring: every vertex at the largest distance from the
/// y axis, as angles about it.
int RingCorners(const MeshData& m) {
  float widest = 0;
  for (const MeshVertex& v : m.vertices) widest = std::max(widest, glm::length(Vec2(v.position.x, v.position.z)));
  std::vector<float> angles;
  for (const MeshVertex& v : m.vertices)
    if (glm::length(Vec2(v.position.x, v.position.z)) > widest - 1e-4f) {
      const float a = std::atan2(v.position.x, v.position.z);
      bool known = false;
      for (float b : angles) known = known || std::abs(std::remainder(a - b, 2 * 3.14159265f)) < 1e-3f;
      if (!known) angles.push_back(a);
    }
  return int(angles.size());
}

struct DetailCase {
  PrimitiveMesh mesh;
  float ringPixels;
  int detail;
};

TEST(PrimitiveMeshesTest, DetailFollowsTheDrawnSizeAndKeepsTheOutlineWithinHalfAPixel) {
  const DetailCase cases[] = {
      {PrimitiveMesh::Sphere, 200, 0},  {PrimitiveMesh::Sphere, 15, 0}, {PrimitiveMesh::Sphere, 14, 1},
      {PrimitiveMesh::Capsule, 7, 1},   {PrimitiveMesh::Capsule, 6, 2}, {PrimitiveMesh::Cylinder, 0.5f, 2},
      {PrimitiveMesh::Cylinder, 40, 0}, {PrimitiveMesh::Box, 1, 0},     {PrimitiveMesh::Plane, 0.1f, 0},
  };
  for (const DetailCase& c : cases) {
    SCOPED_TRACE(std::string(PrimitiveMeshName(c.mesh)) + " at " + std::to_string(c.ringPixels) + " px");
    const int detail = PrimitiveMeshes::DetailFor(c.mesh, c.ringPixels);
    EXPECT_EQ(detail, c.detail);
    if (detail == 0) continue;  // the full mesh, drawn as it always was
    // The widest ring of the mesh drawn: n corners on a circle of 0.5, scaled to the pixels.
    const int corners = RingCorners(PrimitiveMeshes::Get(c.mesh, detail));
    EXPECT_LE(c.ringPixels * (1 - std::cos(3.14159265f / float(corners))), 0.5f) << corners << " corners";
  }
}

}  // namespace
