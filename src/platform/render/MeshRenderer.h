#pragma once
#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fr {

/// The shapes everything in the game is built of, at the sizes content expects:
/// Box 1 × 1 × 1; Sphere 1 across; Capsule 2 tall and 1 across (along y); Cylinder 2 tall and
/// 1 across (along y); Plane 10 × 10 in x and z, facing +y. All centred on the object.
enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane };
inline constexpr int kPrimitiveMeshCount = 5;

/// A painted pattern on the surface, in the mesh's texture coordinates; `materialOffset`
/// slides it (a moving conveyor or a scrolling floor).
enum class SurfacePattern {
  Plain,    ///< one colour
  Stripes,  ///< stripes across u, alternating the colour with a darker shade
  Checker,  ///< a checker board of the colour and a darker shade
  SoftDisc  ///< a round spot, opaque as `color` in the middle and fading to nothing at the rim
};

/// Draws its object's transform as one primitive mesh in a flat lit colour. The renderer
/// draws every enabled renderer of an active object; switching either off hides it.
class MeshRenderer : public Component {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Color color{1, 1, 1, 1};  ///< alpha below 1 draws see-through, after the solid objects
  SurfacePattern pattern = SurfacePattern::Plain;
  float patternScale = 4;  ///< pattern repeats across the texture coordinates 0..1
  /// Texture offset of the pattern, in repeats: (0.5, 0) moves stripes half a repeat.
  Vec2 materialOffset{0, 0};
};

/// Names of the meshes and patterns as content writes them.
std::string_view PrimitiveMeshName(PrimitiveMesh mesh);

template <class E>
struct EnumNames;
template <>
struct EnumNames<PrimitiveMesh> {
  static constexpr std::array names{"Box", "Sphere", "Capsule", "Cylinder", "Plane"};
};
template <>
struct EnumNames<SurfacePattern> {
  static constexpr std::array names{"Plain", "Stripes", "Checker", "SoftDisc"};
};

}  // namespace fr
