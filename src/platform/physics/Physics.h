#pragma once
#include <limits>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace fr {

class Collider;

/// The physics queries and settings game code calls, against the running engine's world
/// (created on first use). Rays and sphere overlaps never report trigger colliders; layer
/// masks decide among the rest. Queries see colliders switched on or off at once, and poses
/// as of the last step (Physics::SyncTransforms pushes moves made by code since).
class Physics {
 public:
  static constexpr int AllLayers = -1;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  /// What a ray tests when no mask is given: everything but "Ignore Raycast".
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// Casts a ray from `origin` along `direction` (any length) for at most `maxDistance`
  /// units; fills `hit` with the nearest solid collider on `layerMask`. A collider that holds
  /// the origin is not reported.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers);
  /// Casts every ray of `rays` against the world as it stands now, each answered exactly as
  /// Raycast would answer it alone (same collider, point and tie-breaks). Short rays share one
  /// walk of the broadphase tree: a runner's sensing rays, all cast from about one place.
  static void Raycasts(std::span<RaycastRequest> rays);

  /// Every solid collider on `layerMask` touching or inside the ball, each once.
  static std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, int layerMask = AllLayers);

  /// Stops (or restores) contacts and trigger events between two colliders. When either
  /// belongs to a body made of several colliders, the whole body is left out.
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);
  /// Switches contacts between two layers off (or on) in this world's collision matrix.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static Vec3 gravity();
  /// Metres per second squared.
  static void SetGravity(const Vec3& g);
  /// Pushes transforms moved by code into the world now, so queries see them.
  static void SyncTransforms();
};

}  // namespace fr
