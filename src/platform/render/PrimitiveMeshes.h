#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace fr {

/// One corner of a mesh: position, outward normal, texture coordinates (0..1 per face or
/// around and along a round shape).
struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

/// Triangles of one primitive, counter-clockwise seen from outside ((b − a) × (c − a) points
/// out of the surface), in the object's own units.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  float boundingRadius = 0;  ///< farthest vertex from the centre
};

/// The geometry of the primitive meshes, built once on first use and shared (CPU side; the
/// GL backend uploads it). Sizes as PrimitiveMesh states.
class PrimitiveMeshes {
 public:
  static const MeshData& Get(PrimitiveMesh mesh);
  /// Radius of a ball around the centre that holds the whole unscaled mesh (for culling).
  static float BoundingRadius(PrimitiveMesh mesh) { return Get(mesh).boundingRadius; }
};

}  // namespace fr
