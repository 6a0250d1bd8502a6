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
  for (const MeshCase& c : cases) {
    const MeshData& m = PrimitiveMeshes::Get(c.mesh);
    SCOPED_TRACE(std::string(PrimitiveMeshName(c.mesh)));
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
    EXPECT_NEAR(m.boundingRadius, c.radius, 1e-4);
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

}  // namespace
