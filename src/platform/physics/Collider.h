#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"

namespace fr {

class PhysicsWorld;
class Rigidbody;

/// A solid or trigger volume of the physics world. A collider belongs to the nearest Rigidbody
/// on its object or a parent; without one it is static (moving its transform by code moves it
/// before the next step). A trigger reports OnTriggerEnter / OnTriggerExit instead of pushing.
/// Colliders are in the world only while enabled on an active object.
class Collider : public Component {
 public:
  /// What the physics world builds for a collider, in the collider's own space before scale.
  struct Shape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};   ///< box edge lengths
    float radius = 0.5f;  ///< sphere and capsule
    float height = 2;     ///< capsule, end to end including the caps
    int direction = 1;    ///< capsule axis: 0 x, 1 y, 2 z
    bool operator==(const Shape&) const = default;
    /// The dimensions with an object scale (per axis) applied: box edges by axis, a sphere
    /// by the largest axis, a capsule's radius by the larger cross axis and its height along
    /// its own axis (at least two radii). `center` is left as it is.
    Shape Scaled(const Vec3& scale) const;
  };

  /// A trigger reports entries and exits and pushes nothing.
  bool isTrigger = false;
  /// Centre of the shape in the object's own coordinates (scaled with the object).
  Vec3 center{0, 0, 0};

  ~Collider() override;

  virtual Shape LocalShape() const = 0;

  /// The body this collider moves with: the nearest enabled Rigidbody on its object or a
  /// parent, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  /// World-space box around the shape, with the object's scale.
  Bounds bounds() const;
  /// True while the collider takes part in the simulation (enabled, object active, and
  /// registered with the world, which happens before the next step or query).
  bool IsInWorld() const { return unit_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // valid while unit_ >= 0
  int unit_ = -1;                  // the world's simulation object holding this collider
};

}  // namespace fr
