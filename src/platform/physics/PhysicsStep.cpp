// One physics step: transforms moved by code pushed into Bullet, the simulation step, dynamic
// bodies' poses written back, triggers carried along with their bodies, and the step's solid
// contacts and trigger overlaps compared with the last step's to make its events. Delivery of
// those events is in PhysicsEvents.cpp.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <bit>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldState.h"

namespace fr {

namespace {

bool Near(const Vec3& a, const Vec3& b, float eps = 1e-5f) {
  const Vec3 d = glm::abs(a - b);
  return d.x <= eps && d.y <= eps && d.z <= eps;
}

bool Near(const Mat4& a, const Mat4& b, float eps = 1e-4f) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (std::abs(a[c][r] - b[c][r]) > eps) return false;
  return true;
}

/// A world pose depends only on the local poses from the object up to its root, so comparing
/// those tells whether code moved something, at a fraction of the cost of the world matrix.
bool SameChain(const Transform& t, const std::vector<LocalPose>& chain) {
  size_t i = 0;
  for (const Transform* x = &t; x; x = x->parent(), ++i)
    if (i >= chain.size() || !(chain[i] == LocalPose{x->localPosition, x->localRotation, x->localScale})) return false;
  return i == chain.size();
}

}  // namespace

// --- per step ------------------------------------------------------------------------------

/// Pushes transforms moved by code, changed collider settings and body fields into Bullet.
void PhysicsWorld::Impl::SyncAll(float dt) {
  ++syncPass;
  for (size_t i = 0; i < units.size(); ++i) {
    Unit* u = units[i].get();
    if (!u) continue;
    if (u->kind == UnitKind::Body)
      SyncBody(*u, dt);
    else
      SyncSingle(*u);
  }
  Flush();
}

void PhysicsWorld::Impl::SyncSingle(Unit& u) {
  Collider* c = u.ColliderAt(-1);
  if (!c) {
    DestroyUnit(u);
    return;
  }
  if (c->isTrigger != u.trigger) {
    Detach(*c);
    pendingColliders.emplace_back(c);
    return;
  }
  if (const int layer = LayerOf(c->gameObject()); layer != u.layer) {
    u.layer = layer;
    u.object->setUserIndex3(PairBits(u));
    CleanPairs(u);
  }
  const Collider::Shape shape = c->LocalShape();
  Member& m = u.members[0];
  if (shape == m.shape && Unmoved(u, c->transform())) return;
  const Mat4 worldMatrix = c->transform().LocalToWorldMatrix();
  const Vec3 scale = ScaleOf(worldMatrix);
  std::unique_ptr<btCollisionShape> old;
  if (!(shape == m.shape) || !Near(scale, m.scale)) {
    old = std::move(u.shape);
    u.shape = NewShape(shape.Scaled(scale));
    u.object->setCollisionShape(u.shape.get());
    CleanPairs(u);  // contact algorithms belong to the old shape
    m.shape = shape;
    m.scale = scale;
  }
  const btTransform pose = ShapePose(*c, worldMatrix, shape.center);
  u.object->setWorldTransform(pose);
  u.object->setInterpolationWorldTransform(pose);
  if (u.inWorld) world.updateSingleAabb(u.object.get());
  Remember(u, c->transform());
}

namespace {
/// True when two chains hold the same poses all the way up.
bool SamePoses(const SharedPoses& a, const SharedPoses& b) {
  if (a == b) return true;
  return a && b && a->pose == b->pose && SamePoses(a->up, b->up);
}
}  // namespace

/// A chain equal to the local poses of `t` and those above it as they stand now: `known` when it
/// still holds, else a new one (sharing what still holds above). Kept per transform for the
/// rest of the pass, so the colliders below one transform (a course section's pieces, a
/// runner's volumes) compare it once between them.
const SharedPoses& PhysicsWorld::Impl::Poses(const Transform* t, const SharedPoses& known) {
  static const SharedPoses kNone;
  if (!t) return kNone;
  PosesSlot& slot = posesMemo[(reinterpret_cast<uintptr_t>(t) * 0x9E3779B97F4A7C15ull) >> 56];
  if (slot.pass == syncPass && slot.transform == t) return slot.chain;
  const SharedPoses& up = Poses(t->parent(), known ? known->up : kNone);
  const LocalPose live{t->localPosition, t->localRotation, t->localScale};
  SharedPoses chain = known && known->pose == live && SamePoses(known->up, up)
                          ? known
                          : std::make_shared<const PoseNode>(PoseNode{live, up});
  slot.transform = t;  // may be the slot `up` came from: `chain` holds its own copy
  slot.pass = syncPass;
  slot.chain = std::move(chain);
  return slot.chain;
}

/// True when a static collider's or trigger's transform and every one above it hold the local
/// poses it last pushed: its world pose is then unchanged.
bool PhysicsWorld::Impl::Unmoved(Unit& u, const Transform& t) {
  if (!(u.own == LocalPose{t.localPosition, t.localRotation, t.localScale})) return false;
  const SharedPoses& now = Poses(t.parent(), u.above);
  if (now == u.above) return true;
  if (!SamePoses(now, u.above)) return false;
  u.above = now;  // the same poses: shared with its neighbours from here on
  return true;
}

void PhysicsWorld::Impl::Remember(Unit& u, const Transform& t) {
  u.own = LocalPose{t.localPosition, t.localRotation, t.localScale};
  u.above = Poses(t.parent(), u.above);
}

void PhysicsWorld::Impl::SyncBody(Unit& u, float dt) {
  Rigidbody* rb = Resolve<Rigidbody>(u.rigidbody);
  if (!rb) return;
  ApplySettings(u, *rb, false, dt);
  if (const int layer = LayerOf(rb->gameObject()); layer != u.layer) {
    u.layer = layer;
    u.object->setUserIndex3(PairBits(u));
    CleanPairs(u);
  }
  const bool moved = !SameChain(rb->transform(), u.chain);
  const bool needWorld =
      moved || std::any_of(u.members.begin(), u.members.end(), [](const Member& m) { return !m.onBodyObject; });
  const Mat4 bodyWorld = needWorld ? rb->transform().LocalToWorldMatrix() : Mat4(1.0f);
  bool haveInverse = false;
  Mat4 bodyInverse(1.0f);
  for (Member& m : u.members) {
    Collider* c = Resolve<Collider>(m.collider);
    if (!c) {
      MarkDirty(u);
      continue;
    }
    if (c->isTrigger) {
      Detach(*c);
      pendingColliders.emplace_back(c);
      continue;
    }
    if (!(c->LocalShape() == m.shape)) {
      MarkDirty(u);
    } else if (m.onBodyObject) {
      if (moved && !Near(ScaleOf(bodyWorld), m.scale)) MarkDirty(u);
    } else {
      if (!haveInverse) {
        bodyInverse = glm::inverse(bodyWorld);
        haveInverse = true;
      }
      if (!Near(bodyInverse * c->transform().LocalToWorldMatrix(), m.relative)) MarkDirty(u);
    }
  }
  if (u.shapeDirty)
    RebuildBody(u);
  else if (moved)
    PlaceBody(u, *rb, bodyWorld);
  btRigidBody* b = u.body;
  if (u.hasMove) {
    u.hasMove = false;
    u.writeMove = true;
    const btTransform target = btTransform(Bt(rb->transform().rotation()), Bt(u.move)) * u.offset;
    b->setWorldTransform(target);
    if (!u.kinematic) b->setInterpolationWorldTransform(target);  // kinematic: travels, with velocity
    if (!inStep) world.updateSingleAabb(b);
  }
  if (u.pendingForce != Vec3(0)) {
    if (u.dynamic) b->applyCentralForce(Bt(u.pendingForce));
    u.pendingForce = Vec3(0);
  }
  u.before = b->getWorldTransform();
  u.velocityBefore = ToVec(b->getLinearVelocity());
}

/// Dynamic bodies (and kinematic ones sent by MovePosition) hand their poses to their transforms.
void PhysicsWorld::Impl::WriteBack() {
  writtenMinDepth = SIZE_MAX;
  for (auto& up : units) {
    Unit* u = up.get();
    if (!u || u->kind != UnitKind::Body) continue;
    u->written = false;
    if (!u->inWorld) continue;
    const bool force = u->writeMove;
    u->writeMove = false;
    if (!u->dynamic && !force) continue;
    const btTransform& pose = u->body->getWorldTransform();
    if (!force && pose == u->before) continue;
    Rigidbody* rb = Resolve<Rigidbody>(u->rigidbody);
    if (!rb) continue;
    const btTransform rbPose = pose * u->offsetInverse;
    Transform& t = rb->transform();
    t.SetPosition(ToVec(rbPose.getOrigin()));
    if (!(pose.getBasis() == u->before.getBasis())) t.SetRotation(ToQuat(rbPose.getRotation()));
    StoreChain(t, u->chain);
    u->written = true;
    writtenMinDepth = std::min(writtenMinDepth, u->chain.size());
  }
}

/// Triggers on bodies go where their bodies went this step, so trigger overlaps are judged
/// at the end of the step on both sides. Every trigger was pushed before the step and no
/// code ran since, so only a trigger below a body written back has moved: its own body, or
/// a body further up, which sits nearer the root than its own. The rest (an idle runner's
/// volumes, say, while it stands still) are not looked at again.
void PhysicsWorld::Impl::FollowBodies() {
  ++syncPass;  // the bodies' transforms were written back since SyncAll
  for (size_t i = 0; i < units.size(); ++i) {
    Unit* u = units[i].get();
    if (!u || u->kind != UnitKind::Trigger || !u->hasBody) continue;
    const Unit* b = UnitAt(u->bodyId);
    const bool known = b && b->kind == UnitKind::Body && b->rigidbody == u->rigidbody;
    if (!known || b->written || writtenMinDepth < b->chain.size()) SyncSingle(*u);
  }
}

/// Reads Bullet's contact manifolds into this step's touching pairs and the events between
/// them and the last step's.
void PhysicsWorld::Impl::CollectContacts() {
  scratch.clear();
  scratchIndex.Clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const Unit* u0 = UnitOf(m->getBody0());
    const Unit* u1 = UnitOf(m->getBody1());
    if (!u0 || !u1 || u0->trigger || u1->trigger || (!u0->dynamic && !u1->dynamic)) continue;
    // A solid contact counts from the first point Bullet keeps (within its breaking
    // threshold), the step before impact at most, so the relative velocity is the approach's.
    const float limit = m->getContactBreakingThreshold();
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      const float distance = p.getDistance();
      if (distance > limit) continue;
      Collider* c0 = u0->ColliderAt(p.m_index0);
      Collider* c1 = u1->ColliderAt(p.m_index1);
      if (!c0 || !c1) continue;
      const PairKey key = MakePair(c0->Handle(), c1->Handle());
      auto [at, fresh] = scratchIndex.Emplace(key.a, key.b, scratch.size());
      if (!fresh && distance >= scratch[*at].depth) continue;
      Touch t;
      t.key = key;
      t.depth = distance;
      t.a = c0->Handle();
      t.b = c1->Handle();
      t.point = ToVec((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5));
      t.normal = ToVec(p.m_normalWorldOnB);  // from body 1 toward body 0
      t.relativeVelocity = VelocityOf(*u1) - VelocityOf(*u0);
      if (fresh)
        scratch.push_back(t);
      else
        scratch[*at] = t;
    }
  }
  CollectTriggerOverlaps();
  events.clear();
  for (const Touch& t : touching)
    if (t.trigger && !scratchIndex.Contains(t.key.a, t.key.b)) events.push_back({EventKind::TriggerExit, t});
  for (const Touch& t : scratch)
    if (!touchingIndex.Contains(t.key.a, t.key.b))
      events.push_back({t.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, t});
  touching.swap(scratch);
  touchingIndex.swap(scratchIndex);
}

/// True when two convex shapes share at least a point (distance <= 0). Bullet's shapes carry
/// a margin: the distance of the cores minus both margins is the true distance.
bool PhysicsWorld::Impl::ShapesOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                                       const btTransform& tb) {
  btGjkEpaSolver2::sResults r;
  if (!btGjkEpaSolver2::Distance(a, ta, b, tb, tb.getOrigin() - ta.getOrigin(), r))
    return r.status == btGjkEpaSolver2::sResults::Penetrating;
  return r.distance - a->getMargin() - b->getMargin() <= 0;
}

namespace {
/// The same pose bit for bit (Bullet's own == would call 0 and -0 equal).
bool SamePose(const btTransform& a, const btTransform& b) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (std::bit_cast<uint32_t>(float(a.getBasis()[r][c])) != std::bit_cast<uint32_t>(float(b.getBasis()[r][c])))
        return false;
  for (int k = 0; k < 3; ++k)
    if (std::bit_cast<uint32_t>(float(a.getOrigin()[k])) != std::bit_cast<uint32_t>(float(b.getOrigin()[k])))
      return false;
  return true;
}
}  // namespace

/// A number for the pose a unit's Bullet object stands at, the same as long as the pose
/// is the same bit for bit, looked at once per trigger pass.
uint64_t PhysicsWorld::Impl::PoseSerial(const Unit& u) {
  if (u.seenInPass != overlapPass) {
    u.seenInPass = overlapPass;
    if (u.poseSerial == 0 || !SamePose(u.object->getWorldTransform(), u.seenPose)) {
      u.seenPose = u.object->getWorldTransform();
      u.poseSerial = ++posesSeen;
    }
  }
  return u.poseSerial;
}

/// ShapesOverlap, or its answer of the last step when both shapes are the ones judged then
/// (by their serial numbers, as a shape made since may stand at a freed one's address) and
/// both units stand where they stood: the same shapes at the same poses get the same
/// answer, so only pairs where something moved or changed pay for the distance test. An
/// idle runner's volumes and the runners beside it keep overlapping step after step, say.
bool PhysicsWorld::Impl::ShapesOverlapMemo(const Unit& ua, const btConvexShape* a, const btTransform& ta,
                                           const Unit& ub, const btConvexShape* b, const btTransform& tb) {
  const uint64_t ka = SerialOf(a), kb = SerialOf(b);
  const uint64_t pa = PoseSerial(ua), pb = PoseSerial(ub);
  bool overlap;
  if (const OverlapMemo* m = overlapsBefore.Find(ka, kb); m && m->poseA == pa && m->poseB == pb)
    overlap = m->overlap;
  else
    overlap = ShapesOverlap(a, ta, b, tb);
  overlapsNow.Emplace(ka, kb, OverlapMemo{pa, pb, overlap});
  return overlap;
}

/// Trigger pairs: among the pairs whose boxes overlap, those whose shapes share a point at
/// the end of the step. Found here rather than by Bullet's contact stage, which would work
/// out penetration depths no trigger needs.
void PhysicsWorld::Impl::CollectTriggerOverlaps() {
  overlapsNow.Clear();
  ++overlapPass;
  btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    // TriggerPairAllowed's first three tests, on the objects' pair bits.
    const int bits0 = PairBitsOf(pairs[i].m_pProxy0), bits1 = PairBitsOf(pairs[i].m_pProxy1);
    if (!((bits0 | bits1) & kIsTrigger) || !((bits0 | bits1) & kMovesWithBody)) continue;
    if (!((matrix[size_t(bits0 & kLayerBits)] >> (bits1 & kLayerBits)) & 1u)) continue;
    const Unit* u0 = UnitOfProxy(pairs[i].m_pProxy0);
    const Unit* u1 = UnitOfProxy(pairs[i].m_pProxy1);
    if (!u0 || !u1 || !TriggerPairAllowed(*u0, *u1)) continue;
    if (!u0->trigger) std::swap(u0, u1);  // the trigger first
    ForEachShape(*u0, [&](const btConvexShape* s0, const btTransform& t0, Collider* c0) {
      ForEachShape(*u1, [&](const btConvexShape* s1, const btTransform& t1, Collider* c1) {
        if (!ShapesOverlapMemo(*u0, s0, t0, *u1, s1, t1)) return;
        const PairKey key = MakePair(c0->Handle(), c1->Handle());
        if (!scratchIndex.Emplace(key.a, key.b, scratch.size()).second) return;
        Touch t;
        t.key = key;
        t.trigger = true;
        t.a = c0->Handle();
        t.b = c1->Handle();
        scratch.push_back(t);
      });
    });
  }
  overlapsBefore.swap(overlapsNow);
}

// --- PhysicsWorld --------------------------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep(float dt) {
  Impl& w = *impl_;
  w.lastDt = dt;
  w.inStep = true;
  w.Flush();
  w.SyncAll(dt);
  w.stepping = true;
  w.world.stepSimulation(dt, 0);  // exactly one step of dt, no substeps
  w.stepping = false;
  w.RebalanceIfDue();
  w.ProcessDeferred();
  w.WriteBack();
  w.FollowBodies();
  w.CollectContacts();
  w.inStep = false;
  w.Deliver();
}

void PhysicsWorld::SyncTransforms() {
  impl_->Flush();
  impl_->SyncAll(impl_->lastDt);
}

}  // namespace fr
