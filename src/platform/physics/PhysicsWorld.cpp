#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/physics/CapsuleBoxContact.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/ShapeRaycast.h"

namespace fr {

namespace {

// Surface friction of every collider, and no bounce: runners slide, boxes settle.
constexpr float kFriction = 0.6f;
// Rays asked to go on for ever stop here (units).
constexpr float kMaxRayLength = 100000.0f;
// Rays up to this long (units) look up their candidates by box instead of walking the tree.
constexpr float kShortRay = 5.0f;
// Steps after static colliders arrive before their broadphase tree is rebuilt (see RebalanceIfDue).
constexpr int kStepsToRebalance = 3;
// Static colliders added before a rebuild is worth it (a course load adds hundreds).
constexpr int kAddsBeforeRebalance = 16;
constexpr float kMinMass = 1e-6f;
// Contact solver passes per step; enough for runners on floors and tumbling boxes.
constexpr int kSolverIterations = 6;
// Share of an overlap the solver removes per step (Bullet's own default is 0.2).
constexpr float kPushOutPerStep = 0.8f;

btVector3 Bt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion Bt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

Vec3 ScaleOf(const Mat4& m) { return Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))); }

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

uint64_t KeyOf(ObjectHandle h) { return (uint64_t(h.index) << 32) | h.generation; }

/// An unordered pair of colliders.
struct PairKey {
  uint64_t a = 0, b = 0;
  bool operator==(const PairKey&) const = default;
};
PairKey MakePair(ObjectHandle x, ObjectHandle y) {
  const uint64_t kx = KeyOf(x), ky = KeyOf(y);
  return kx < ky ? PairKey{kx, ky} : PairKey{ky, kx};
}
struct PairHash {
  size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
};

/// A Bullet shape for one collider, dimensions already scaled.
std::unique_ptr<btCollisionShape> MakeShape(const Collider::Shape& s) {
  switch (s.kind) {
    case Collider::Shape::Kind::Box: {
      const btVector3 half = Bt(s.size * 0.5f);
      auto box = std::make_unique<btBoxShape>(half);
      // Bullet keeps a margin inside the box; thin boxes need a thinner one.
      box->setMargin(btMin(btScalar(0.04), half[half.minAxis()] * btScalar(0.5)));
      return box;
    }
    case Collider::Shape::Kind::Sphere:
      return std::make_unique<btSphereShape>(s.radius);
    case Collider::Shape::Kind::Capsule: {
      const float cylinder = std::max(0.0f, s.height - 2 * s.radius);
      if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
      if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
      return std::make_unique<btCapsuleShape>(s.radius, cylinder);
    }
  }
  return std::make_unique<btSphereShape>(s.radius);
}

/// World pose of a collider's shape: its object's rotation, at the scaled centre.
btTransform ShapePose(const Collider& c, const Mat4& world, const Vec3& center) {
  return btTransform(Bt(c.transform().rotation()), Bt(Vec3(world * Vec4(center, 1.0f))));
}

/// The local pose of one transform.
struct LocalPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
  bool operator==(const LocalPose&) const = default;
};

/// A world pose depends only on the local poses from the object up to its root, so comparing
/// those tells whether code moved something, at a fraction of the cost of the world matrix.
bool SameChain(const Transform& t, const std::vector<LocalPose>& chain) {
  size_t i = 0;
  for (const Transform* x = &t; x; x = x->parent(), ++i)
    if (i >= chain.size() || !(chain[i] == LocalPose{x->localPosition, x->localRotation, x->localScale})) return false;
  return i == chain.size();
}

void StoreChain(const Transform& t, std::vector<LocalPose>& chain) {
  chain.clear();
  for (const Transform* x = &t; x; x = x->parent()) chain.push_back({x->localPosition, x->localRotation, x->localScale});
}

enum class UnitKind { Body, Static, Trigger };

/// One collider inside a simulation object.
struct Member {
  ObjectHandle collider;  // empty once the collider has left (its compound slot stays until the rebuild)
  Collider::Shape shape;  // as built, unscaled
  Vec3 scale{1, 1, 1};    // the object scale it was built with
  bool onBodyObject = true;
  Mat4 relative{1.0f};    // colliders on child objects: their matrix relative to the body's transform
};

/// One simulation object: a Rigidbody with its solid colliders, a static collider, or a
/// trigger. Bullet objects carry a pointer to their Unit as user pointer.
struct Unit {
  int id = -1;
  UnitKind kind = UnitKind::Static;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
  btRigidBody* body = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> childShapes;
  std::vector<Member> members;
  bool compound = false;   // shape children map to members by index
  ObjectHandle rigidbody;  // Body: its own; Trigger: the body it moves with, if any
  int layer = 0;
  bool trigger = false, hasBody = false, dynamic = false;
  bool inWorld = false;
  bool shapeDirty = false;
  std::vector<LocalPose> chain;  // the transform's chain as last pushed or written back
  btTransform offset = btTransform::getIdentity();  // body frame in the rigidbody transform's frame
  btTransform offsetInverse = btTransform::getIdentity();
  // Rigidbody fields as applied.
  float mass = -1;
  bool kinematic = false, gravity = true;
  int constraints = -1;
  float drag = -1, angularDrag = -1, dampingStep = -1;
  // Per step.
  btTransform before = btTransform::getIdentity();
  Vec3 velocityBefore{0, 0, 0};
  Vec3 pendingForce{0, 0, 0};
  bool hasMove = false, writeMove = false;
  Vec3 move{0, 0, 0};
  std::vector<int> triggers;  // Body: trigger units moving with it
  int bodyId = -1;            // Trigger on a body: that body's unit
  bool written = false;       // Body: its pose was handed to its transform after this step

  Collider* ColliderAt(int child) const {
    if (members.empty()) return nullptr;
    size_t i = 0;
    if (compound) {
      if (child < 0 || size_t(child) >= members.size()) return nullptr;
      i = size_t(child);
    }
    return static_cast<Collider*>(Object::Resolve(members[i].collider));
  }
};

// What the per-pair loops read first, kept in the Bullet object's third user index: the
// broadphase has just read the object, so a pair that can never report (two trigger volumes,
// a volume and the floor) is passed over without a read of either unit.
constexpr int kLayerBits = 31, kMovesWithBody = 32, kIsTrigger = 64;
int PairBits(const Unit& u) { return u.layer | (u.hasBody ? kMovesWithBody : 0) | (u.trigger ? kIsTrigger : 0); }
int PairBitsOf(const btBroadphaseProxy* p) { return static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex3(); }

const Unit* UnitOf(const btCollisionObject* o) { return o ? static_cast<const Unit*>(o->getUserPointer()) : nullptr; }
const Unit* UnitOfProxy(const btBroadphaseProxy* p) {
  return p ? UnitOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

template <class T> T* Resolve(ObjectHandle h) { return static_cast<T*>(Object::Resolve(h)); }

/// An object's layer, kept to 0..31 whatever code wrote there.
int LayerOf(const GameObject& o) { return std::clamp(o.layer, 0, 31); }

bool InLayerMask(uint32_t mask, const Collider& c) {
  const int layer = c.gameObject().layer;
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

float DampingFor(float drag, float dt) {
  // Bullet scales velocity by (1 - d)^dt per step; this makes that 1 / (1 + drag × dt).
  if (drag <= 0 || dt <= 0) return 0;
  return float(1.0 - std::pow(1.0 / (1.0 + double(drag) * dt), 1.0 / dt));
}

/// A collider pair in contact after a step.
struct Touch {
  PairKey key;
  ObjectHandle a, b;  // for trigger pairs `a` is a trigger
  bool trigger = false;
  float depth = 0;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};       // toward a
  Vec3 relativeVelocity{0, 0, 0};  // b's velocity minus a's
};

enum class EventKind { TriggerExit, TriggerEnter, CollisionEnter };
struct Event {
  EventKind kind;
  Touch touch;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
  /// Decides each step, for every pair whose boxes overlap, whether Bullet looks closer.
  class Dispatcher final : public btCollisionDispatcher {
   public:
    Dispatcher(btCollisionConfiguration* config, const Impl* impl) : btCollisionDispatcher(config), impl_(impl) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
      if ((a->getUserIndex3() | b->getUserIndex3()) & kIsTrigger) return false;  // as ShouldCollide says
      return impl_->ShouldCollide(UnitOf(a), UnitOf(b));
    }

   private:
    const Impl* impl_;
  };

  /// Keeps pairs that can never report out of the pair cache: two static colliders, or two
  /// colliders of one body.
  class PairFilter final : public btOverlapFilterCallback {
   public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      const Unit* a = UnitOfProxy(p0);
      const Unit* b = UnitOfProxy(p1);
      if (!a || !b) return false;
      if (!a->hasBody && !b->hasBody) return false;
      return !(a->rigidbody.generation != 0 && a->rigidbody == b->rigidbody);
    }
  };

  explicit Impl(PhysicsWorld* w)
      : owner(w), dispatcher(&config, this), world(&dispatcher, &broadphase, &solver, &config) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    RegisterCapsuleBoxContacts(dispatcher);
    world.setForceUpdateAllAabbs(false);  // static objects get their boxes updated when moved
    world.getSolverInfo().m_numIterations = kSolverIterations;
    // Overlaps are undone by position alone (split impulse), most of the way in one step:
    // bodies moved into walls by code come back out instead of sinking in.
    world.getSolverInfo().m_erp2 = kPushOutPerStep;
    const PhysicsSettings& settings = PhysicsSettings::Current();
    matrix = settings.collisionMatrix;
    gravity = settings.gravity;
    world.setGravity(Bt(gravity));
  }

  ~Impl() {
    for (auto& u : units) {
      if (!u) continue;
      RemoveFromWorld(*u);
      for (const Member& m : u->members)
        if (Collider* c = Resolve<Collider>(m.collider)) {
          c->unit_ = -1;
          c->world_ = nullptr;
        }
      if (u->kind == UnitKind::Body)
        if (Rigidbody* rb = Resolve<Rigidbody>(u->rigidbody)) {
          rb->unit_ = -1;
          rb->world_ = nullptr;
        }
    }
    units.clear();
  }

  PhysicsWorld* owner;
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  PairFilter pairFilter;

  std::vector<std::unique_ptr<Unit>> units;
  std::vector<int> freeIds;
  std::vector<Ref<Rigidbody>> pendingBodies;
  std::vector<Ref<Collider>> pendingColliders;
  std::vector<int> dirtyBodies;
  std::array<uint32_t, 32> matrix{};
  std::unordered_set<PairKey, PairHash> ignored;
  Vec3 gravity{0, -9.81f, 0};
  float lastDt = 0.02f;
  bool stepping = false;
  bool inStep = false;  // inside OnPhysicsStep
  int rebalanceIn = 0;  // steps until the resting objects' tree is rebuilt
  int addedSinceRebalance = 0;
  size_t writtenMinDepth = SIZE_MAX;  // the shortest chain of the bodies written back this step
  std::vector<ObjectHandle> deferredColliders, deferredBodies;  // left while a step ran

  std::vector<Touch> touching, scratch;
  std::unordered_map<PairKey, size_t, PairHash> touchingIndex, scratchIndex;
  std::vector<Event> events;
  std::vector<const btDbvtNode*> nodeStack;  // reused by every ray looked up by box

  // --- filtering ---------------------------------------------------------------------------

  /// Solid pairs Bullet should resolve: one side dynamic, layers colliding, not ignored.
  /// Trigger pairs never reach Bullet's contact stage; TriggerPairAllowed decides those.
  bool ShouldCollide(const Unit* a, const Unit* b) const {
    if (!a || !b || a->trigger || b->trigger) return false;
    if (!a->dynamic && !b->dynamic) return false;
    if (a->rigidbody.generation != 0 && a->rigidbody == b->rigidbody) return false;
    if (!((matrix[size_t(a->layer)] >> b->layer) & 1u)) return false;
    return ignored.empty() || !AnyIgnored(*a, *b);
  }

  /// A trigger meets a collider only when one of the two moves with a body, their layers
  /// collide and the pair is not ignored.
  bool TriggerPairAllowed(const Unit& a, const Unit& b) const {
    if (!a.trigger && !b.trigger) return false;
    if (!a.hasBody && !b.hasBody) return false;
    if (a.rigidbody.generation != 0 && a.rigidbody == b.rigidbody) return false;
    if (!((matrix[size_t(a.layer)] >> b.layer) & 1u)) return false;
    return ignored.empty() || !AnyIgnored(a, b);
  }

  bool AnyIgnored(const Unit& a, const Unit& b) const {
    for (const Member& ma : a.members) {
      if (ma.collider.generation == 0) continue;
      for (const Member& mb : b.members)
        if (mb.collider.generation != 0 && ignored.count(MakePair(ma.collider, mb.collider))) return true;
    }
    return false;
  }

  void CleanPairs(Unit& u) {
    if (u.inWorld && u.object->getBroadphaseHandle())
      broadphase.getOverlappingPairCache()->cleanProxyFromPairs(u.object->getBroadphaseHandle(), &dispatcher);
  }

  // --- units -------------------------------------------------------------------------------

  Unit* UnitAt(int id) const { return id >= 0 && size_t(id) < units.size() ? units[size_t(id)].get() : nullptr; }

  Unit& NewUnit(UnitKind kind) {
    int id;
    if (!freeIds.empty()) {
      id = freeIds.back();
      freeIds.pop_back();
    } else {
      id = int(units.size());
      units.emplace_back();
    }
    units[size_t(id)] = std::make_unique<Unit>();
    Unit& u = *units[size_t(id)];
    u.id = id;
    u.kind = kind;
    return u;
  }

  void DestroyUnit(Unit& u) {
    RemoveFromWorld(u);
    if (u.kind == UnitKind::Trigger && u.hasBody)
      if (Unit* b = BodyUnitOf(u.rigidbody)) std::erase(b->triggers, u.id);
    const int id = u.id;
    units[size_t(id)].reset();
    freeIds.push_back(id);
  }

  void AddToWorld(Unit& u) {
    if (u.inWorld) return;
    if (u.body) {
      world.addRigidBody(u.body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
      world.addCollisionObject(u.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      if (++addedSinceRebalance >= kAddsBeforeRebalance) rebalanceIn = kStepsToRebalance;
    }
    u.inWorld = true;
  }

  /// Bullet's broadphase moves objects that stay put into a tree of their own a step or two
  /// after they arrive, and builds that tree one insertion at a time; after a course is loaded
  /// it is badly balanced and every ray pays for it. Rebuild it once the course has settled.
  void RebalanceIfDue() {
    if (rebalanceIn > 0 && --rebalanceIn == 0) {
      broadphase.m_sets[1].optimizeTopDown();
      addedSinceRebalance = 0;
    }
  }

  void RemoveFromWorld(Unit& u) {
    if (!u.inWorld) return;
    if (u.body)
      world.removeRigidBody(u.body);
    else
      world.removeCollisionObject(u.object.get());
    u.inWorld = false;
  }

  void MarkDirty(Unit& u) {
    if (u.shapeDirty) return;
    u.shapeDirty = true;
    dirtyBodies.push_back(u.id);
  }

  bool Eligible(const Component& c) const { return c.isActiveAndEnabled(); }

  static Rigidbody* NearestBody(const Collider& c) {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
      if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
  }

  Unit* BodyUnitOf(ObjectHandle rbHandle) const {
    Rigidbody* rb = Resolve<Rigidbody>(rbHandle);
    return rb ? UnitAt(rb->unit_) : nullptr;
  }

  // --- registration ------------------------------------------------------------------------

  /// Brings colliders and bodies switched on since the last call into the world, and rebuilds
  /// the shapes of bodies whose colliders changed.
  void Flush() {
    while (!pendingBodies.empty() || !pendingColliders.empty()) {
      std::vector<Ref<Rigidbody>> bodies;
      bodies.swap(pendingBodies);
      for (auto& r : bodies)
        if (Rigidbody* rb = r.Get(); rb && rb->unit_ < 0 && Eligible(*rb)) CreateBody(*rb);
      std::vector<Ref<Collider>> colliders;
      colliders.swap(pendingColliders);
      for (auto& r : colliders)
        if (Collider* c = r.Get(); c && c->unit_ < 0 && Eligible(*c)) Attach(*c);
    }
    std::vector<int> dirty;
    dirty.swap(dirtyBodies);
    for (int id : dirty)
      if (Unit* u = UnitAt(id); u && u->shapeDirty) RebuildBody(*u);
  }

  void CreateBody(Rigidbody& rb) {
    Unit& u = NewUnit(UnitKind::Body);
    u.rigidbody = rb.Handle();
    u.hasBody = true;
    u.layer = LayerOf(rb.gameObject());
    u.shape = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, u.shape.get());
    info.m_friction = kFriction;
    info.m_restitution = 0;
    auto body = std::make_unique<btRigidBody>(info);
    u.body = body.get();
    u.object = std::move(body);
    u.body->setUserPointer(&u);  // every Bullet object points at its Unit; the indices name its owner
    u.body->setUserIndex(int(rb.Handle().index));
    u.body->setUserIndex2(int(rb.Handle().generation));
    u.body->setUserIndex3(PairBits(u));
    u.body->setActivationState(DISABLE_DEACTIVATION);
    // No gyroscopic term: the runners never turn by physics, and boxes tumble well without it.
    u.body->setFlags(u.body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    u.body->setLinearVelocity(Bt(rb.velocity_));
    u.body->setAngularVelocity(Bt(rb.angularVelocity_));
    rb.unit_ = u.id;
    rb.world_ = owner;
    MarkDirty(u);
    // Colliders below that now move with this body leave their old objects.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
      if (!Eligible(*c) || NearestBody(*c) != &rb) continue;
      if (c->unit_ >= 0) Detach(*c);
      Attach(*c);
    }
  }

  void Attach(Collider& c) {
    Rigidbody* rb = NearestBody(c);
    Unit* bodyUnit = nullptr;
    if (rb) {
      if (rb->unit_ < 0) CreateBody(*rb);  // attaches `c` too
      bodyUnit = UnitAt(rb->unit_);
    }
    if (c.unit_ >= 0) return;
    c.world_ = owner;
    if (bodyUnit && !c.isTrigger) {
      Member m;
      m.collider = c.Handle();
      bodyUnit->members.push_back(m);
      c.unit_ = bodyUnit->id;
      MarkDirty(*bodyUnit);
      return;
    }
    Unit& u = NewUnit(c.isTrigger ? UnitKind::Trigger : UnitKind::Static);
    u.trigger = c.isTrigger;
    u.hasBody = bodyUnit != nullptr;
    if (rb) u.rigidbody = rb->Handle();
    u.layer = LayerOf(c.gameObject());
    Member m;
    m.collider = c.Handle();
    const Mat4 world = c.transform().LocalToWorldMatrix();
    m.shape = c.LocalShape();
    m.scale = ScaleOf(world);
    u.shape = MakeShape(m.shape.Scaled(m.scale));
    u.object = std::make_unique<btCollisionObject>();
    u.object->setCollisionShape(u.shape.get());
    u.object->setUserPointer(&u);
    u.object->setUserIndex(int(c.Handle().index));
    u.object->setUserIndex2(int(c.Handle().generation));
    u.object->setUserIndex3(PairBits(u));
    u.object->setFriction(kFriction);
    if (u.trigger) u.object->setCollisionFlags(u.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    u.object->setActivationState(ISLAND_SLEEPING);  // moved only by us; boxes updated when moved
    const btTransform pose = ShapePose(c, world, m.shape.center);
    u.object->setWorldTransform(pose);
    u.object->setInterpolationWorldTransform(pose);
    StoreChain(c.transform(), u.chain);
    u.members.push_back(m);
    AddToWorld(u);
    if (bodyUnit) {
      bodyUnit->triggers.push_back(u.id);
      u.bodyId = bodyUnit->id;
    }
    c.unit_ = u.id;
  }

  /// Takes a collider out of its simulation object, keeping its touching pairs.
  void Detach(Collider& c) {
    Unit* u = UnitAt(c.unit_);
    c.unit_ = -1;
    if (!u) return;
    if (u->kind == UnitKind::Body) {
      for (Member& m : u->members)
        if (m.collider == c.Handle()) m.collider = {};
      MarkDirty(*u);
      return;
    }
    DestroyUnit(*u);
  }

  void DropTouches(ObjectHandle h) {
    const uint64_t k = KeyOf(h);
    const auto involved = [k](const Touch& t) { return t.key.a == k || t.key.b == k; };
    if (std::none_of(touching.begin(), touching.end(), involved)) return;
    std::erase_if(touching, involved);
    touchingIndex.clear();
    for (size_t i = 0; i < touching.size(); ++i) touchingIndex.emplace(touching[i].key, i);
  }

  void RemoveCollider(Collider& c) {
    DropTouches(c.Handle());
    if (c.unit_ >= 0) Detach(c);
  }

  void RemoveBody(Rigidbody& rb) {
    Unit* u = UnitAt(rb.unit_);
    rb.unit_ = -1;
    rb.velocity_ = Vec3(0);
    rb.angularVelocity_ = Vec3(0);
    if (!u) return;
    std::vector<Collider*> orphans;
    for (const Member& m : u->members)
      if (Collider* c = Resolve<Collider>(m.collider); c && c->unit_ == u->id) {
        c->unit_ = -1;
        orphans.push_back(c);
      }
    for (int tid : u->triggers)
      if (Unit* t = UnitAt(tid); t && t->kind == UnitKind::Trigger && t->rigidbody == u->rigidbody) {
        if (Collider* c = t->ColliderAt(-1)) {
          c->unit_ = -1;
          orphans.push_back(c);
        }
        DestroyUnit(*t);
      }
    DestroyUnit(*u);
    // Colliders still switched on become static or join a body further up.
    for (Collider* c : orphans)
      if (Eligible(*c)) pendingColliders.emplace_back(c);
  }

  // --- bodies ------------------------------------------------------------------------------

  void ApplySettings(Unit& u, Rigidbody& rb, bool force, float dt) {
    btRigidBody* b = u.body;
    const float mass = std::max(rb.mass, kMinMass);
    bool all = force;
    if (force || mass != u.mass || rb.isKinematic != u.kinematic) {
      const bool wasIn = u.inWorld;
      RemoveFromWorld(u);
      if (rb.isKinematic) {
        b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b->setMassProps(0, btVector3(0, 0, 0));
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
      } else {
        b->setCollisionFlags(b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        u.shape->calculateLocalInertia(mass, inertia);
        b->setMassProps(mass, inertia);
      }
      b->updateInertiaTensor();
      if (u.kinematic != rb.isKinematic && !force) {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
      }
      u.mass = mass;
      u.kinematic = rb.isKinematic;
      u.dynamic = !rb.isKinematic;
      if (wasIn) AddToWorld(u);
      all = true;
    }
    if (all || rb.useGravity != u.gravity) {
      if (rb.useGravity) {
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(Bt(gravity));
      } else {
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
      }
      u.gravity = rb.useGravity;
    }
    if (all || rb.constraints != u.constraints) {
      const int k = rb.constraints;
      const btVector3 lin((k & RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                          (k & RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                          (k & RigidbodyConstraints::FreezePositionZ) ? 0 : 1);
      const btVector3 ang((k & RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                          (k & RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                          (k & RigidbodyConstraints::FreezeRotationZ) ? 0 : 1);
      b->setLinearFactor(lin);
      b->setAngularFactor(ang);
      b->setLinearVelocity(b->getLinearVelocity() * lin);
      b->setAngularVelocity(b->getAngularVelocity() * ang);
      u.constraints = k;
    }
    if (all || rb.drag != u.drag || rb.angularDrag != u.angularDrag || dt != u.dampingStep) {
      b->setDamping(DampingFor(rb.drag, dt), DampingFor(rb.angularDrag, dt));
      u.drag = rb.drag;
      u.angularDrag = rb.angularDrag;
      u.dampingStep = dt;
    }
  }

  /// Rebuilds a body's shape from its current colliders and places it at its transform.
  void RebuildBody(Unit& u) {
    u.shapeDirty = false;
    Rigidbody* rb = Resolve<Rigidbody>(u.rigidbody);
    if (!rb) return;
    std::erase_if(u.members, [&](const Member& m) {
      const Collider* c = Resolve<Collider>(m.collider);
      return !c || c->unit_ != u.id;
    });
    RemoveFromWorld(u);
    const Mat4 bodyWorld = rb->transform().LocalToWorldMatrix();
    const btTransform rbPose(Bt(rb->transform().rotation()), Bt(Vec3(bodyWorld[3])));
    const btTransform rbInverse = rbPose.inverse();
    const Mat4 bodyInverse = glm::inverse(bodyWorld);
    std::unique_ptr<btCollisionShape> oldShape = std::move(u.shape);
    std::vector<std::unique_ptr<btCollisionShape>> oldChildren = std::move(u.childShapes);
    u.childShapes.clear();
    std::vector<btTransform> local;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    for (Member& m : u.members) {
      Collider* c = Resolve<Collider>(m.collider);
      m.onBodyObject = &c->gameObject() == &rb->gameObject();
      const Mat4 world = m.onBodyObject ? bodyWorld : c->transform().LocalToWorldMatrix();
      if (!m.onBodyObject) m.relative = bodyInverse * world;
      m.shape = c->LocalShape();
      m.scale = ScaleOf(world);
      shapes.push_back(MakeShape(m.shape.Scaled(m.scale)));
      local.push_back(rbInverse * ShapePose(*c, world, m.shape.center));
    }
    if (shapes.size() == 1) {
      u.shape = std::move(shapes[0]);
      u.offset = local[0];
      u.compound = false;
    } else {
      auto compound = std::make_unique<btCompoundShape>(true, int(shapes.size()));
      for (size_t i = 0; i < shapes.size(); ++i) {
        compound->addChildShape(local[i], shapes[i].get());
        u.childShapes.push_back(std::move(shapes[i]));
      }
      u.shape = std::move(compound);
      u.offset = btTransform::getIdentity();
      u.compound = true;
    }
    u.offsetInverse = u.offset.inverse();
    u.body->setCollisionShape(u.shape.get());
    ApplySettings(u, *rb, true, lastDt);
    const btTransform pose = rbPose * u.offset;
    u.body->setWorldTransform(pose);
    u.body->setInterpolationWorldTransform(pose);
    StoreChain(rb->transform(), u.chain);
    AddToWorld(u);
  }

  void PlaceBody(Unit& u, Rigidbody& rb, const Mat4& bodyWorld) {
    const btTransform pose = btTransform(Bt(rb.transform().rotation()), Bt(Vec3(bodyWorld[3]))) * u.offset;
    u.body->setWorldTransform(pose);
    u.body->setInterpolationWorldTransform(pose);
    if (!inStep) world.updateSingleAabb(u.body);  // a step updates every body's box itself
    StoreChain(rb.transform(), u.chain);
  }

  // --- per step ----------------------------------------------------------------------------

  /// Pushes transforms moved by code, changed collider settings and body fields into Bullet.
  void SyncAll(float dt) {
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

  void SyncSingle(Unit& u) {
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
    if (shape == m.shape && SameChain(c->transform(), u.chain)) return;
    const Mat4 worldMatrix = c->transform().LocalToWorldMatrix();
    const Vec3 scale = ScaleOf(worldMatrix);
    std::unique_ptr<btCollisionShape> old;
    if (!(shape == m.shape) || !Near(scale, m.scale)) {
      old = std::move(u.shape);
      u.shape = MakeShape(shape.Scaled(scale));
      u.object->setCollisionShape(u.shape.get());
      CleanPairs(u);  // contact algorithms belong to the old shape
      m.shape = shape;
      m.scale = scale;
    }
    const btTransform pose = ShapePose(*c, worldMatrix, shape.center);
    u.object->setWorldTransform(pose);
    u.object->setInterpolationWorldTransform(pose);
    if (u.inWorld) world.updateSingleAabb(u.object.get());
    StoreChain(c->transform(), u.chain);
  }

  void SyncBody(Unit& u, float dt) {
    Rigidbody* rb = Resolve<Rigidbody>(u.rigidbody);
    if (!rb) return;
    ApplySettings(u, *rb, false, dt);
    if (const int layer = LayerOf(rb->gameObject()); layer != u.layer) {
      u.layer = layer;
      u.object->setUserIndex3(PairBits(u));
      CleanPairs(u);
    }
    const bool moved = !SameChain(rb->transform(), u.chain);
    const bool needWorld = moved || std::any_of(u.members.begin(), u.members.end(), [](const Member& m) { return !m.onBodyObject; });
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
  void WriteBack() {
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
  void FollowBodies() {
    for (size_t i = 0; i < units.size(); ++i) {
      Unit* u = units[i].get();
      if (!u || u->kind != UnitKind::Trigger || !u->hasBody) continue;
      const Unit* b = UnitAt(u->bodyId);
      const bool known = b && b->kind == UnitKind::Body && b->rigidbody == u->rigidbody;
      if (!known || b->written || writtenMinDepth < b->chain.size()) SyncSingle(*u);
    }
  }

  Vec3 VelocityOf(const Unit& u) const { return u.kind == UnitKind::Body ? u.velocityBefore : Vec3(0); }

  /// Reads Bullet's contact manifolds into this step's touching pairs and the events between
  /// them and the last step's.
  void CollectContacts() {
    scratch.clear();
    scratchIndex.clear();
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
        auto [it, fresh] = scratchIndex.emplace(key, scratch.size());
        if (!fresh && distance >= scratch[it->second].depth) continue;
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
          scratch[it->second] = t;
      }
    }
    CollectTriggerOverlaps();
    events.clear();
    for (const Touch& t : touching)
      if (t.trigger && !scratchIndex.count(t.key)) events.push_back({EventKind::TriggerExit, t});
    for (const Touch& t : scratch)
      if (!touchingIndex.count(t.key))
        events.push_back({t.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, t});
    touching.swap(scratch);
    touchingIndex.swap(scratchIndex);
  }

  /// Calls `fn(shape, worldTransform, collider)` for each collider shape of a unit.
  template <class Fn> static void ForEachShape(const Unit& u, Fn&& fn) {
    const btCollisionObject* o = u.object.get();
    if (!u.compound) {
      if (Collider* c = u.ColliderAt(-1))
        fn(static_cast<const btConvexShape*>(o->getCollisionShape()), o->getWorldTransform(), c);
      return;
    }
    const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      if (Collider* c = u.ColliderAt(i))
        fn(static_cast<const btConvexShape*>(compound->getChildShape(i)),
           o->getWorldTransform() * compound->getChildTransform(i), c);
  }

  /// True when two convex shapes share at least a point (distance <= 0). Bullet's shapes carry
  /// a margin: the distance of the cores minus both margins is the true distance.
  static bool ShapesOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb) {
    btGjkEpaSolver2::sResults r;
    if (!btGjkEpaSolver2::Distance(a, ta, b, tb, tb.getOrigin() - ta.getOrigin(), r))
      return r.status == btGjkEpaSolver2::sResults::Penetrating;
    return r.distance - a->getMargin() - b->getMargin() <= 0;
  }

  /// One ray: the nearest solid collider on the mask, tested shape by shape in closed form.
  struct RayQuery {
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

  struct RayWalker final : btBroadphaseRayCallback {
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

  void CastRay(RayQuery& q) {
    const btVector3 span = q.to - q.from;
    const int flatAxes = int(span.x() == 0) + int(span.y() == 0) + int(span.z() == 0);
    if (flatAxes >= 2 || span.length() <= kShortRay) {
      // The runners' sensing rays are short: the objects whose boxes meet the ray's box are
      // found faster than by walking the ray down the tree. A ray along an axis (a shadow's
      // ray straight down, say) is its own box, so the boxes it meets are exactly those the
      // walk would find, at any length.
      btVector3 lo = q.from, hi = q.from;
      lo.setMin(q.to);
      hi.setMax(q.to);
      const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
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
            q.Test(static_cast<const btBroadphaseProxy*>(n->data));
          }
        }
      }
    } else {
      RayWalker walk(q);
      broadphase.rayTest(q.from, q.to, walk);
    }
  }

  /// Trigger pairs: among the pairs whose boxes overlap, those whose shapes share a point at
  /// the end of the step. Found here rather than by Bullet's contact stage, which would work
  /// out penetration depths no trigger needs.
  void CollectTriggerOverlaps() {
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
          if (!ShapesOverlap(s0, t0, s1, t1)) return;
          const PairKey key = MakePair(c0->Handle(), c1->Handle());
          if (!scratchIndex.emplace(key, scratch.size()).second) return;
          Touch t;
          t.key = key;
          t.trigger = true;
          t.a = c0->Handle();
          t.b = c1->Handle();
          scratch.push_back(t);
        });
      });
    }
  }

  /// The objects told about a collider's contacts: its own, and its body's when that differs.
  std::vector<Ref<GameObject>> ReceiversOf(const Collider& c) const {
    std::vector<Ref<GameObject>> out{Ref<GameObject>(&c.gameObject())};
    if (const Unit* u = UnitAt(c.unit_))
      if (Rigidbody* rb = Resolve<Rigidbody>(u->rigidbody); rb && &rb->gameObject() != &c.gameObject())
        out.emplace_back(&rb->gameObject());
    return out;
  }

  template <class Fn> static void SendTo(const std::vector<Ref<GameObject>>& receivers, Fn&& call) {
    for (const auto& r : receivers) {
      GameObject* o = r.Get();
      if (!o || !o->activeInHierarchy()) continue;
      std::vector<Ref<Component>> comps;
      comps.reserve(o->components().size());
      for (const auto& c : o->components()) comps.emplace_back(c.get());
      for (auto& cr : comps)
        if (Component* c = cr.Get()) call(*c);
    }
  }

  Collision CollisionWith(const Collider& other, const Touch& t, bool otherIsB) const {
    Collision col;
    col.collider = const_cast<Collider*>(&other);
    if (const Unit* u = UnitAt(other.unit_); u && u->kind == UnitKind::Body)
      col.rigidbody = Resolve<Rigidbody>(u->rigidbody);
    col.gameObject = col.rigidbody ? &col.rigidbody->gameObject() : &other.gameObject();
    col.point = t.point;
    col.normal = otherIsB ? t.normal : -t.normal;
    col.relativeVelocity = otherIsB ? t.relativeVelocity : -t.relativeVelocity;
    return col;
  }

  /// Delivers the step's events. Handlers may switch objects off or destroy them, so every
  /// event checks that both colliders are still in the world before it is sent.
  void Deliver() {
    std::vector<Event> batch;
    batch.swap(events);
    for (const Event& e : batch) {
      Ref<Collider> refA(Resolve<Collider>(e.touch.a)), refB(Resolve<Collider>(e.touch.b));
      Collider* a = refA.Get();
      Collider* b = refB.Get();
      if (!a || !b || !a->IsInWorld() || !b->IsInWorld()) continue;
      const auto toA = ReceiversOf(*a);
      const auto toB = ReceiversOf(*b);
      switch (e.kind) {
        case EventKind::TriggerEnter:
        case EventKind::TriggerExit: {
          const bool enter = e.kind == EventKind::TriggerEnter;
          const auto send = [enter](const std::vector<Ref<GameObject>>& to, const Ref<Collider>& other) {
            SendTo(to, [&](Component& c) {
              if (Collider* o = other.Get()) enter ? c.OnTriggerEnter(*o) : c.OnTriggerExit(*o);
            });
          };
          send(toA, refB);
          if (refA && refB) send(toB, refA);
          break;
        }
        case EventKind::CollisionEnter: {
          Collision forA = CollisionWith(*b, e.touch, true);
          Collision forB = CollisionWith(*a, e.touch, false);
          SendTo(toA, [&](Component& c) {
            if (refB) c.OnCollisionEnter(forA);
          });
          if (refA && refB)
            SendTo(toB, [&](Component& c) {
              if (refA) c.OnCollisionEnter(forB);
            });
          break;
        }
      }
    }
  }

  void ProcessDeferred() {
    std::vector<ObjectHandle> cs, bs;
    cs.swap(deferredColliders);
    bs.swap(deferredBodies);
    for (ObjectHandle h : bs)
      if (Rigidbody* r = Resolve<Rigidbody>(h); r && !Eligible(*r)) RemoveBody(*r);
    for (ObjectHandle h : cs)
      if (Collider* c = Resolve<Collider>(h); c && !Eligible(*c)) RemoveCollider(*c);
  }
};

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

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (PhysicsWorld* w = engine.GetSystem<PhysicsWorld>()) return *w;
  return *engine.AddSystem(std::make_unique<PhysicsWorld>());
}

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

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vec3& g) {
  impl_->gravity = g;
  impl_->world.setGravity(Bt(g));
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (impl_->matrix[size_t(a)] >> b) & 1u;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32 || LayersCollide(a, b) == collide) return;
  auto& m = impl_->matrix;
  if (collide) {
    m[size_t(a)] |= 1u << b;
    m[size_t(b)] |= 1u << a;
  } else {
    m[size_t(a)] &= ~(1u << b);
    m[size_t(b)] &= ~(1u << a);
  }
  // Pairs already in contact are looked at again with the new matrix.
  for (auto& u : impl_->units)
    if (u && (u->layer == a || u->layer == b)) impl_->CleanPairs(*u);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit, int layerMask) {
  Impl& w = *impl_;
  w.Flush();
  const float len = glm::length(direction);
  if (!(len > 1e-8f) || !(maxDistance > 0)) return false;
  const Vec3 dir = direction / len;
  const float distance = std::min(maxDistance, kMaxRayLength);
  Impl::RayQuery q;
  q.from = Bt(origin);
  q.to = Bt(origin + dir * distance);
  q.mask = uint32_t(layerMask);
  w.CastRay(q);
  if (!q.collider) return false;
  if (hit) {
    hit->distance = q.fraction * distance;
    hit->point = origin + dir * hit->distance;
    hit->normal = ToVec(q.normal);
    hit->collider = q.collider;
  }
  return true;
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

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  Impl& w = *impl_;
  const PairKey key = MakePair(a.Handle(), b.Handle());
  if (ignore)
    w.ignored.insert(key);
  else
    w.ignored.erase(key);
  for (const Collider* c : {&a, &b})
    if (Unit* u = w.UnitAt(c->unit_)) w.CleanPairs(*u);
}

bool PhysicsWorld::IsIgnoring(const Collider& a, const Collider& b) const {
  return impl_->ignored.count(MakePair(a.Handle(), b.Handle())) > 0;
}

void PhysicsWorld::SyncTransforms() {
  impl_->Flush();
  impl_->SyncAll(impl_->lastDt);
}

int PhysicsWorld::ObjectCount() const {
  int n = 0;
  for (const auto& u : impl_->units)
    if (u && u->inWorld) ++n;
  return n;
}

int PhysicsWorld::TouchingPairCount() const { return int(impl_->touching.size()); }

// --- hooks of the components ------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
  c.world_ = this;
  impl_->pendingColliders.emplace_back(&c);
}

void PhysicsWorld::Unregister(Collider& c) {
  if (impl_->stepping) {
    impl_->deferredColliders.push_back(c.Handle());
    return;
  }
  impl_->RemoveCollider(c);
}

void PhysicsWorld::Forget(const Collider& c) {
  const uint64_t k = KeyOf(c.Handle());
  std::erase_if(impl_->ignored, [k](const PairKey& p) { return p.a == k || p.b == k; });
}

void PhysicsWorld::Register(Rigidbody& rb) {
  rb.world_ = this;
  impl_->pendingBodies.emplace_back(&rb);
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  if (impl_->stepping) {
    impl_->deferredBodies.push_back(rb.Handle());
    return;
  }
  impl_->RemoveBody(rb);
}

namespace {
// A body switched on since the last step joins the world before it is pushed.
bool Pending(const Rigidbody& rb) { return rb.isActiveAndEnabled() && !rb.IsInWorld(); }
}  // namespace

Vec3 PhysicsWorld::Velocity(const Rigidbody& rb) const {
  if (const Unit* u = impl_->UnitAt(rb.unit_)) return ToVec(u->body->getLinearVelocity());
  return rb.velocity_;
}

void PhysicsWorld::SetVelocity(Rigidbody& rb, const Vec3& v) {
  if (Pending(rb)) impl_->Flush();
  Unit* u = impl_->UnitAt(rb.unit_);
  if (!u) {
    rb.velocity_ = v;
    return;
  }
  impl_->ApplySettings(*u, rb, false, impl_->lastDt);
  if (u->kinematic) return;
  u->body->setLinearVelocity(Bt(v) * u->body->getLinearFactor());
}

Vec3 PhysicsWorld::AngularVelocity(const Rigidbody& rb) const {
  if (const Unit* u = impl_->UnitAt(rb.unit_)) return ToVec(u->body->getAngularVelocity());
  return rb.angularVelocity_;
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& rb, const Vec3& w) {
  if (Pending(rb)) impl_->Flush();
  Unit* u = impl_->UnitAt(rb.unit_);
  if (!u) {
    rb.angularVelocity_ = w;
    return;
  }
  impl_->ApplySettings(*u, rb, false, impl_->lastDt);
  if (u->kinematic) return;
  u->body->setAngularVelocity(Bt(w) * u->body->getAngularFactor());
}

void PhysicsWorld::AddForce(Rigidbody& rb, const Vec3& force, ForceMode mode) {
  if (Pending(rb)) impl_->Flush();
  Unit* u = impl_->UnitAt(rb.unit_);
  if (!u) return;
  impl_->ApplySettings(*u, rb, false, impl_->lastDt);
  if (u->kinematic) return;
  btRigidBody* b = u->body;
  switch (mode) {
    case ForceMode::Force: u->pendingForce += force; break;
    case ForceMode::Acceleration: u->pendingForce += force * u->mass; break;
    case ForceMode::Impulse:
      b->setLinearVelocity(b->getLinearVelocity() + Bt(force / u->mass) * b->getLinearFactor());
      break;
    case ForceMode::VelocityChange:
      b->setLinearVelocity(b->getLinearVelocity() + Bt(force) * b->getLinearFactor());
      break;
  }
}

void PhysicsWorld::MovePosition(Rigidbody& rb, const Vec3& p) {
  if (Pending(rb)) impl_->Flush();
  Unit* u = impl_->UnitAt(rb.unit_);
  if (!u) {
    rb.transform().SetPosition(p);
    return;
  }
  u->hasMove = true;
  u->move = p;
}

}  // namespace fr
