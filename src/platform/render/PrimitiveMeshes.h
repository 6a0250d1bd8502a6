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

/// Detail levels of the round meshes (sphere, capsule, cylinder): 0 is the full mesh (24
/// segments around) for what is drawn large, 1 and 2 have 12 and 8 segments, with their
/// profiles coarser alike, for what is drawn small. A box is the same at every level; a plane
/// is 10 × 10 cells at level 0 (per-vertex fog fades along it), one cell at 1 (for fog worked
/// out per pixel, where the picture is the same) and at 2 the 16-sided polygon around the
/// circle it holds (for a see-through soft disc, whose corners show nothing).
inline constexpr int kMeshDetailLevels = 3;

/// The geometry of the primitive meshes, built once on first use and shared (CPU side; the
/// GL backend uploads it). Sizes as PrimitiveMesh states, the same at every detail level.
class PrimitiveMeshes {
 public:
  static const MeshData& Get(PrimitiveMesh mesh, int detail = 0);
  /// Radius of a ball around the centre that holds the whole unscaled mesh (for culling).
  static float BoundingRadius(PrimitiveMesh mesh) { return Get(mesh).boundingRadius; }
  /// True for the meshes that have coarser detail levels.
  static bool IsRound(PrimitiveMesh mesh);
  /// The detail level to draw `mesh` at when its round rings (0.5 across before scaling) show
  /// `ringPixels` window pixels in radius: the coarsest one whose outline stays within half a
  /// pixel of the full mesh's circle; 0 for a box or a plane.
  static int DetailFor(PrimitiveMesh mesh, float ringPixels);
};

}  // namespace fr
