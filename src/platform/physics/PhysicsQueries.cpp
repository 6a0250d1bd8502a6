// Rays and sphere overlaps against the world: a ray's candidates found by box or by walking
// the broadphase tree and tested shape by shape in closed form; an overlap through Bullet's
// contact test. Neither ever reports a trigger.
#include <algorithm>
#include <array>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/physics/ShapeRaycast.h"

namespace fr {

namespace {

// Rays asked to go on for ever stop here (units).
constexpr float kMaxRayLength = 100000.0f;
// Rays up to this long (units) look up their candidates by box instead of walking the tree.
constexpr float kShortRay = 5.0f;

}  // namespace

/// One ray: the nearest solid collider on the mask, tested shape by shape in closed form.
struct PhysicsWorld::Impl::RayQuery {
  btVector3 from, to;
  uint32_t mask = 0;
  float fraction = 2;  // of the from-to segment; above 1 until something is hit
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};

  void Test(const btBroadphaseProxy* proxy) {
    const Unit* u = UnitOfProxy(proxy);
    if (!u || u->trigger) return;
    ForEachShape(*u, [&](const btConvexShape* shape, const btTransform& pose, Collider* c) {
      float f;
      btVector3 n;
      if (InLayerMask(mask, *c) && RaycastShape(*shape, pose, from, to, f, n) && f < fraction) {
        fraction = f;
        collider = c;
        normal = n;
      }
    });
  }
};

struct PhysicsWorld::Impl::RayWalker final : btBroadphaseRayCallback {
  explicit RayWalker(RayQuery& q) : query(q) {
    const btVector3 dir = (q.to - q.from).normalized();
    for (int k = 0; k < 3; ++k) {
      m_rayDirectionInverse[k] = dir[k] == 0 ? BT_LARGE_FLOAT : 1 / dir[k];
      m_signs[k] = m_rayDirectionInverse[k] < 0;
    }
    m_lambda_max = dir.dot(q.to - q.from);
  }
  RayQuery& query;
  bool process(const btBroadphaseProxy* proxy) override {
    query.Test(proxy);
    return true;
  }
};

namespace {

/// Whether a ray's candidates are looked up by its box (else it walks the tree along the ray).
bool ByBox(const btVector3& from, const btVector3& to) {
  const btVector3 span = to - from;
  const int flatAxes = int(span.x() == 0) + int(span.y() == 0) + int(span.z() == 0);
  return flatAxes >= 2 || span.length() <= kShortRay;
}

btDbvtVolume BoxOf(const btVector3& from, const btVector3& to) {
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  return btDbvtVolume::FromMM(lo, hi);
}

}  // namespace

void PhysicsWorld::Impl::LeavesMeeting(const btDbvtVolume& box, std::vector<const btDbvtNode*>& out) {
  // The tree's own box walk, in its order (last pushed first, so a tie goes to the same
  // collider), on a plain stack and with no call through a visitor per leaf.
  for (btDbvt& set : broadphase.m_sets) {
    if (!set.m_root) continue;
    nodeStack.clear();
    nodeStack.push_back(set.m_root);
    while (!nodeStack.empty()) {
      const btDbvtNode* n = nodeStack.back();
      nodeStack.pop_back();
      if (!Intersect(n->volume, box)) continue;
      if (n->isinternal()) {
        nodeStack.push_back(n->childs[0]);
        nodeStack.push_back(n->childs[1]);
      } else {
        out.push_back(n);
      }
    }
  }
}

void PhysicsWorld::Impl::CastRay(RayQuery& q) {
  if (ByBox(q.from, q.to)) {
    // The runners' sensing rays are short: the objects whose boxes meet the ray's box are
    // found faster than by walking the ray down the tree. A ray along an axis (a shadow's
    // ray straight down, say) is its own box, so the boxes it meets are exactly those the
    // walk would find, at any length.
    rayLeaves.clear();
    LeavesMeeting(BoxOf(q.from, q.to), rayLeaves);
    for (const btDbvtNode* n : rayLeaves) q.Test(static_cast<const btBroadphaseProxy*>(n->data));
  } else {
    RayWalker walk(q);
    broadphase.rayTest(q.from, q.to, walk);
  }
}

// --- ray and overlap callbacks ------------------------------------------------------------------

namespace {

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  OverlapCallback(uint32_t m, const btCollisionObject* p) : mask(m), probe(p) {}
  uint32_t mask;
  const btCollisionObject* probe;
  std::vector<Collider*> found;
  std::unordered_set<const Collider*> seen;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Unit* u = UnitOfProxy(proxy);
    if (!u || u->trigger) return false;
    if (u->compound) return true;
    const Collider* c = u->ColliderAt(-1);
    return c && InLayerMask(mask, *c);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    const bool firstIsProbe = w0->getCollisionObject() == probe;
    const Unit* u = UnitOf(firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject());
    Collider* c = u ? u->ColliderAt(firstIsProbe ? index1 : index0) : nullptr;
    if (c && InLayerMask(mask, *c) && seen.insert(c).second) found.push_back(c);
    return 0;
  }
};

}  // namespace

// --- PhysicsWorld --------------------------------------------------------------------------------

namespace {

/// A ray's query as Raycast makes it: false for a ray that cannot hit (no direction, no length).
template <class Query>
bool MakeQuery(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, Query& q, Vec3& dir,
               float& distance) {
  const float len = glm::length(direction);
  if (!(len > 1e-8f) || !(maxDistance > 0)) return false;
  dir = direction / len;
  distance = std::min(maxDistance, kMaxRayLength);
  q.from = Bt(origin);
  q.to = Bt(origin + dir * distance);
  q.mask = uint32_t(layerMask);
  return true;
}

template <class Query>
bool Answer(const Query& q, const Vec3& origin, const Vec3& dir, float distance, RaycastHit* hit) {
  if (!q.collider) return false;
  if (hit) {
    hit->distance = q.fraction * distance;
    hit->point = origin + dir * hit->distance;
    hit->normal = ToVec(q.normal);
    hit->collider = q.collider;
  }
  return true;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                           int layerMask) {
  Impl& w = *impl_;
  w.Flush();
  Impl::RayQuery q;
  Vec3 dir;
  float distance = 0;
  if (!MakeQuery(origin, direction, maxDistance, layerMask, q, dir, distance)) return false;
  w.CastRay(q);
  return Answer(q, origin, dir, distance, hit);
}

void PhysicsWorld::Raycasts(std::span<RaycastRequest> rays) {
  Impl& w = *impl_;
  w.Flush();
  // A handful of rays at a time, on the stack. The leaves meeting the box around all of a
  // group's short rays come in the tree's walk order; a leaf's box lies within each of its
  // parents' boxes, so the leaves meeting one ray's box, in that order, are exactly those its
  // own walk would test.
  constexpr size_t kGroup = 8;
  for (size_t first = 0; first < rays.size(); first += kGroup) {
    const size_t n = std::min(kGroup, rays.size() - first);
    std::array<Impl::RayQuery, kGroup> qs;
    std::array<Vec3, kGroup> dirs;
    std::array<float, kGroup> distances{};
    std::array<bool, kGroup> cast{}, shared{};
    btVector3 lo(0, 0, 0), hi(0, 0, 0);
    bool anyShared = false;
    for (size_t i = 0; i < n; ++i) {
      const RaycastRequest& r = rays[first + i];
      cast[i] = MakeQuery(r.origin, r.direction, r.maxDistance, r.layerMask, qs[i], dirs[i], distances[i]);
      shared[i] = cast[i] && ByBox(qs[i].from, qs[i].to);
      if (!shared[i]) continue;
      if (!anyShared) lo = hi = qs[i].from;
      anyShared = true;
      lo.setMin(qs[i].from), lo.setMin(qs[i].to);
      hi.setMax(qs[i].from), hi.setMax(qs[i].to);
    }
    if (anyShared) {
      w.rayLeaves.clear();
      w.LeavesMeeting(btDbvtVolume::FromMM(lo, hi), w.rayLeaves);
    }
    for (size_t i = 0; i < n; ++i) {
      RaycastRequest& r = rays[first + i];
      if (shared[i]) {
        const btDbvtVolume box = BoxOf(qs[i].from, qs[i].to);
        for (const btDbvtNode* leaf : w.rayLeaves)
          if (Intersect(leaf->volume, box)) qs[i].Test(static_cast<const btBroadphaseProxy*>(leaf->data));
      } else if (cast[i]) {
        w.CastRay(qs[i]);
      }
      r.hit = cast[i] && Answer(qs[i], r.origin, dirs[i], distances[i], &r.result);
    }
  }
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, int layerMask) {
  Impl& w = *impl_;
  w.Flush();
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(centre)));
  OverlapCallback cb(uint32_t(layerMask), &probe);
  w.world.contactTest(&probe, cb);
  return std::move(cb.found);
}

}  // namespace fr
