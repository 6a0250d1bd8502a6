#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace fr {

/// The nearest solid collider a ray met.
struct RaycastHit {
  Vec3 point{0, 0, 0};   ///< world point where the ray met the surface
  Vec3 normal{0, 0, 0};  ///< unit surface normal there
  float distance = 0;    ///< units from the ray's origin
  Ref<Collider> collider;

  /// The collider's body, or null for a static collider.
  Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

/// One ray of a batch cast by Physics::Raycasts: what to cast and, once cast, what it met.
struct RaycastRequest {
  /// A ray from `origin` along `direction`, at most `maxDistance` long, meeting `layerMask`.
  static RaycastRequest Along(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask) {
    RaycastRequest r;
    r.origin = origin;
    r.direction = direction;
    r.maxDistance = maxDistance;
    r.layerMask = layerMask;
    return r;
  }

  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  float maxDistance = 0;
  int layerMask = 0;
  bool hit = false;   ///< set by the cast
  RaycastHit result;  ///< set by the cast when `hit`
};

}  // namespace fr
