/*
 * Tests a segment against a shape by moving the segment into the shape's local frame, where boxes,
 * spheres and capsules are centred on the origin. RaycastShape picks the helper by shape type;
 * each helper solves for t along the unnormalized segment, so t is already the fraction to return.
 * Only the normal has to be rotated back to world space.
 */
#include "platform/physics/ShapeRaycast.h"

#include <btBulletCollisionCommon.h>

namespace fr {

namespace {

// Slab test: the ray is inside the box between the latest entry and the earliest exit over the
// three axes. With h = 1 on each axis, o = (-3, 0, 0) and d = (4, 0, 0), x gives enter 0.5 and
// exit 1, so t = 0.5 and n = (-1, 0, 0).
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar& t, btVector3& n) {
  btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
  int axis = -1;
  for (int k = 0; k < 3; ++k) {
    if (btFabs(d[k]) < SIMD_EPSILON) {
      if (o[k] < -h[k] || o[k] > h[k]) return false;  // parallel and outside this slab
      continue;
    }
    btScalar t0 = (-h[k] - o[k]) / d[k], t1 = (h[k] - o[k]) / d[k];
    if (t0 > t1) btSwap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      axis = k;
    }
    exit = btMin(exit, t1);
    if (enter > exit) return false;
  }
  if (axis < 0 || enter <= 0 || enter > 1) return false;  // inside, behind, or too far
  t = enter;
  n.setValue(0, 0, 0);
  n[axis] = d[axis] > 0 ? -1 : 1;
  return true;
}

/// First crossing of |o + t d| = r for t in (0, 1]; false when o is inside.
bool RaySphere(const btVector3& o, const btVector3& d, btScalar r, btScalar& t) {
  const btScalar a = d.length2();
  const btScalar b = o.dot(d);
  const btScalar c = o.length2() - r * r;
  // A start on the surface counts as inside, and a segment of nearly zero length has no direction
  // to solve for.
  if (c <= 0 || a < SIMD_EPSILON) return false;
  const btScalar disc = b * b - a * c;
  if (disc < 0) return false;
  t = (-b - btSqrt(disc)) / a;
  return t > 0 && t <= 1;
}

bool RayCapsule(const btVector3& o, const btVector3& d, int axis, btScalar halfHeight, btScalar r, btScalar& t,
                btVector3& n) {
  // Inside the capsule: no hit.
  const btScalar along = btClamped(o[axis], -halfHeight, halfHeight);
  btVector3 core(0, 0, 0);
  core[axis] = along;
  if ((o - core).length2() <= r * r) return false;
  btScalar best = BT_LARGE_FLOAT;
  // The side: the infinite cylinder, kept where it lies between the caps.
  btVector3 o2 = o, d2 = d;
  o2[axis] = 0;
  d2[axis] = 0;
  btScalar tc;
  // A ray parallel to the axis flattens to zero length and fails here, leaving the hit to the
  // caps.
  if (RaySphere(o2, d2, r, tc) && btFabs(o[axis] + d[axis] * tc) <= halfHeight) {
    best = tc;
    n = o2 + d2 * tc;
  }
  for (btScalar end : {-halfHeight, halfHeight}) {
    btVector3 cap(0, 0, 0);
    cap[axis] = end;
    btScalar ts;
    if (RaySphere(o - cap, d, r, ts) && ts < best) {
      best = ts;
      n = o - cap + d * ts;
    }
  }
  if (best > 1) return false;
  t = best;
  // Both candidate normals run from the core to the surface, so their length is r.
  n /= r;
  return true;
}

}  // namespace

bool RaycastShape(const btConvexShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                  float& fraction, btVector3& normal) {
  const btTransform inv = pose.inverse();
  const btVector3 o = inv(from);
  // A direction takes the rotation only, not the translation.
  const btVector3 d = inv.getBasis() * (to - from);
  btScalar t = 0;
  btVector3 n(0, 1, 0);
  bool hit = false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hit = RayBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), t, n);
      break;
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
      hit = RaySphere(o, d, r, t);
      if (hit) n = (o + d * t) / r;
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(shape);
      hit = RayCapsule(o, d, c.getUpAxis(), c.getHalfHeight(), c.getRadius(), t, n);
      break;
    }
    default:
      break;
  }
  if (!hit) return false;
  fraction = float(t);
  normal = (pose.getBasis() * n).normalized();
  return true;
}

}  // namespace fr
