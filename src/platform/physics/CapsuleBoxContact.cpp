#include "platform/physics/CapsuleBoxContact.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <new>

namespace fr {

namespace {

/// A capsule's core segment and radius in world space; a sphere is a capsule of no length.
struct Core {
  btVector3 a, b;
  btScalar radius;
};

Core CoreOf(const btCollisionObjectWrapper& w) {
  const btTransform& t = w.getWorldTransform();
  const btCollisionShape* shape = w.getCollisionShape();
  if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    const auto* s = static_cast<const btSphereShape*>(shape);
    return {t.getOrigin(), t.getOrigin(), s->getRadius()};
  }
  const auto* c = static_cast<const btCapsuleShape*>(shape);
  const btVector3 axis = t.getBasis().getColumn(c->getUpAxis()) * c->getHalfHeight();
  return {t.getOrigin() - axis, t.getOrigin() + axis, c->getRadius()};
}

btVector3 ClampToBox(const btVector3& p, const btVector3& h) {
  return btVector3(btClamped(p.x(), -h.x(), h.x()), btClamped(p.y(), -h.y(), h.y()), btClamped(p.z(), -h.z(), h.z()));
}

/// The parameter t in [0, 1] of the point of segment p0 + t (p1 - p0) nearest to the box of
/// half extents h around the origin, and that squared distance. The squared distance is a
/// quadratic between the parameters where the segment crosses a face plane, so each piece is
/// minimised exactly.
btScalar NearestOnSegment(const btVector3& p0, const btVector3& p1, const btVector3& h, btScalar& bestT) {
  const btVector3 d = p1 - p0;
  std::array<btScalar, 8> cuts{0, 1};
  int n = 2;
  for (int k = 0; k < 3; ++k) {
    if (btFabs(d[k]) < SIMD_EPSILON) continue;
    for (btScalar bound : {-h[k], h[k]}) {
      const btScalar t = (bound - p0[k]) / d[k];
      if (t > 0 && t < 1) cuts[size_t(n++)] = t;
    }
  }
  for (int i = 1; i < n; ++i)  // at most eight: insertion sort
    for (int j = i; j > 0 && cuts[size_t(j)] < cuts[size_t(j) - 1]; --j)
      std::swap(cuts[size_t(j)], cuts[size_t(j) - 1]);
  btScalar best = BT_LARGE_FLOAT;
  bestT = 0;
  for (int i = 0; i + 1 < n; ++i) {
    const btScalar t0 = cuts[size_t(i)], t1 = cuts[size_t(i) + 1];
    const btVector3 mid = p0 + d * ((t0 + t1) * btScalar(0.5));
    // On this piece each axis is either inside the slab (no distance) or past one face.
    btScalar a = 0, b = 0;
    for (int k = 0; k < 3; ++k) {
      if (mid[k] > h[k]) {
        a += d[k] * d[k];
        b += (p0[k] - h[k]) * d[k];
      } else if (mid[k] < -h[k]) {
        a += d[k] * d[k];
        b += (p0[k] + h[k]) * d[k];
      }
    }
    const btScalar t = a > SIMD_EPSILON ? btClamped(-b / a, t0, t1) : t0;
    const btVector3 p = p0 + d * t;
    const btScalar dist2 = (p - ClampToBox(p, h)).length2();
    if (dist2 < best) {
      best = dist2;
      bestT = t;
    }
  }
  return best;
}

/// Contact of a capsule or sphere (body 0 of the pair unless swapped) against a box.
class CapsuleBoxAlgorithm final : public btActivatingCollisionAlgorithm {
 public:
  CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                      const btCollisionObjectWrapper* w1, bool swapped)
      : btActivatingCollisionAlgorithm(ci, w0, w1), manifold_(ci.m_manifold), swapped_(swapped) {}

  ~CapsuleBoxAlgorithm() override {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1, const btDispatcherInfo&,
                        btManifoldResult* result) override {
    if (!manifold_) {
      // Like Bullet's own algorithms: a manifold of our own unless a compound shares one.
      manifold_ = m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
      ownManifold_ = true;
    }
    result->setPersistentManifold(manifold_);
    const btCollisionObjectWrapper& roundWrap = swapped_ ? *w1 : *w0;
    const btCollisionObjectWrapper& boxWrap = swapped_ ? *w0 : *w1;
    const Core core = CoreOf(roundWrap);
    const btTransform& boxT = boxWrap.getWorldTransform();
    const btVector3 h = static_cast<const btBoxShape*>(boxWrap.getCollisionShape())->getHalfExtentsWithMargin();
    const btTransform toBox = boxT.inverse();
    const btVector3 p0 = toBox(core.a), p1 = toBox(core.b);

    btScalar t = 0;
    const btScalar dist2 = NearestOnSegment(p0, p1, h, t);
    const btVector3 p = p0 + (p1 - p0) * t;
    if (dist2 > SIMD_EPSILON * SIMD_EPSILON) {
      const btVector3 q = ClampToBox(p, h);
      const btScalar dist = btSqrt(dist2);
      Add(*result, boxT, (p - q) / dist, q, dist - core.radius);
      // A capsule lying along a face rests on both ends: report the other end too.
      if (core.a != core.b) {
        const btVector3& far = t < btScalar(0.5) ? p1 : p0;
        const btVector3 fq = ClampToBox(far, h);
        const btScalar fd2 = (far - fq).length2();
        if (fd2 > SIMD_EPSILON * SIMD_EPSILON) {
          const btScalar fd = btSqrt(fd2);
          Add(*result, boxT, (far - fq) / fd, fq, fd - core.radius);
        }
      }
    } else {
      // The core reaches into the box: push out through the nearest face.
      int axis = 0;
      btScalar room = BT_LARGE_FLOAT;
      for (int k = 0; k < 3; ++k)
        if (h[k] - btFabs(p[k]) < room) {
          room = h[k] - btFabs(p[k]);
          axis = k;
        }
      btVector3 n(0, 0, 0);
      n[axis] = p[axis] < 0 ? -1 : 1;
      btVector3 q = p;
      q[axis] = n[axis] * h[axis];
      Add(*result, boxT, n, q, -room - core.radius);
    }
    if (ownManifold_) result->refreshContactPoints();
  }

  void getAllContactManifolds(btManifoldArray& out) override {
    if (manifold_ && ownManifold_) out.push_back(manifold_);
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;  // no continuous collision for these pairs
  }

  struct CreateFunc final : btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(bool swap) { m_swapped = swap; }
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override {
      void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
      return new (mem) CapsuleBoxAlgorithm(ci, w0, w1, m_swapped);
    }
  };

 private:
  /// One contact: `n` and `q` in the box's space (n from the box toward the capsule, q on the
  /// box), `depth` negative when they overlap.
  void Add(btManifoldResult& result, const btTransform& boxT, const btVector3& n, const btVector3& q,
           btScalar depth) const {
    const btVector3 normal = boxT.getBasis() * n;
    const btVector3 onBox = boxT(q);
    // The result wants the normal on body 1, pointing toward body 0, and the point on body 1.
    if (swapped_)
      result.addContactPoint(-normal, onBox + normal * depth, depth);  // body 1 is the capsule
    else
      result.addContactPoint(normal, onBox, depth);
  }

  btPersistentManifold* manifold_;
  bool ownManifold_ = false;
  bool swapped_;
};

}  // namespace

void RegisterCapsuleBoxContacts(btCollisionDispatcher& dispatcher) {
  static CapsuleBoxAlgorithm::CreateFunc roundFirst(false), boxFirst(true);
  for (int round : {CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE}) {
    dispatcher.registerCollisionCreateFunc(round, BOX_SHAPE_PROXYTYPE, &roundFirst);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, round, &boxFirst);
  }
}

}  // namespace fr
