// The inner state of the physics world (PhysicsWorld::Impl) and the bookkeeping its pieces
// share: one Unit per simulation object, collider pairs, the step's events. PhysicsWorld.h
// stays the one header callers include; the world's code is split by what it does, and only
// those files include this one:
//   PhysicsWorld.cpp   the world itself, units, registration of colliders and bodies, body settings
//   PhysicsStep.cpp    one step: pushing transforms, writing poses back, contacts and triggers
//   PhysicsEvents.cpp  delivering the step's trigger and contact events to components
//   PhysicsQueries.cpp rays and sphere overlaps
#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PairTable.h"
#include "platform/physics/PhysicsWorld.h"

namespace fr {

// Inside the physics world's files only (input has a Touch of its own, for one).
namespace physics_internal {

inline btVector3 Bt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion Bt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

inline Vec3 ScaleOf(const Mat4& m) {
  return Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
}

inline uint64_t KeyOf(ObjectHandle h) { return (uint64_t(h.index) << 32) | h.generation; }

/// An unordered pair of colliders.
struct PairKey {
  uint64_t a = 0, b = 0;
  bool operator==(const PairKey&) const = default;
};
inline PairKey MakePair(ObjectHandle x, ObjectHandle y) {
  const uint64_t kx = KeyOf(x), ky = KeyOf(y);
  return kx < ky ? PairKey{kx, ky} : PairKey{ky, kx};
}
struct PairHash {
  size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
};

/// A Bullet shape for one collider, dimensions already scaled.
inline std::unique_ptr<btCollisionShape> MakeShape(const Collider::Shape& s) {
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
inline btTransform ShapePose(const Collider& c, const Mat4& world, const Vec3& center) {
  return btTransform(Bt(c.transform().rotation()), Bt(Vec3(world * Vec4(center, 1.0f))));
}

/// The local pose of one transform.
struct LocalPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
  bool operator==(const LocalPose&) const = default;
};

/// The local pose of one transform as last pushed, and the same for its parent (null at the
/// root): a chain up to the root, shared by every collider below a transform that last pushed
/// the same poses, and never changed once made. One comparison of a transform in a pass then
/// stands for all colliders below it.
struct PoseNode {
  LocalPose pose;
  std::shared_ptr<const PoseNode> up;
};
using SharedPoses = std::shared_ptr<const PoseNode>;

inline void StoreChain(const Transform& t, std::vector<LocalPose>& chain) {
  chain.clear();
  for (const Transform* x = &t; x; x = x->parent())
    chain.push_back({x->localPosition, x->localRotation, x->localScale});
}

enum class UnitKind { Body, Static, Trigger };

/// One collider inside a simulation object.
struct Member {
  ObjectHandle collider;  // empty once the collider has left (its compound slot stays until the rebuild)
  Collider::Shape shape;  // as built, unscaled
  Vec3 scale{1, 1, 1};    // the object scale it was built with
  bool onBodyObject = true;
  Mat4 relative{1.0f};  // colliders on child objects: their matrix relative to the body's transform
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
  std::vector<LocalPose> chain;  // Body: the transform's chain as last pushed or written back
  // Static and Trigger: the object's own local pose and the chain above it as last pushed.
  LocalPose own;
  SharedPoses above;                                // its parent's chain; null for an object at the root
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
  // The trigger pass's view of the Bullet object's pose: a serial number for each pose it met
  // there, kept while the pose stays the same bit for bit (see PoseSerial).
  mutable btTransform seenPose = btTransform::getIdentity();
  mutable uint64_t poseSerial = 0;
  mutable uint64_t seenInPass = 0;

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
inline int PairBits(const Unit& u) { return u.layer | (u.hasBody ? kMovesWithBody : 0) | (u.trigger ? kIsTrigger : 0); }
inline int PairBitsOf(const btBroadphaseProxy* p) {
  return static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex3();
}

inline const Unit* UnitOf(const btCollisionObject* o) {
  return o ? static_cast<const Unit*>(o->getUserPointer()) : nullptr;
}
inline const Unit* UnitOfProxy(const btBroadphaseProxy* p) {
  return p ? UnitOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

template <class T>
T* Resolve(ObjectHandle h) {
  return static_cast<T*>(Object::Resolve(h));
}

/// An object's layer, kept to 0..31 whatever code wrote there.
inline int LayerOf(const GameObject& o) { return std::clamp(o.layer, 0, 31); }

inline bool InLayerMask(uint32_t mask, const Collider& c) {
  const int layer = c.gameObject().layer;
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

/// A collider pair in contact after a step.
struct Touch {
  PairKey key;
  ObjectHandle a, b;  // for trigger pairs `a` is a trigger
  bool trigger = false;
  float depth = 0;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};            // toward a
  Vec3 relativeVelocity{0, 0, 0};  // b's velocity minus a's
};

enum class EventKind { TriggerExit, TriggerEnter, CollisionEnter };
struct Event {
  EventKind kind;
  Touch touch;
};

}  // namespace physics_internal

using namespace physics_internal;

struct PhysicsWorld::Impl {
  /// Decides each step, for every pair whose boxes overlap, whether Bullet looks closer.
  class Dispatcher final : public btCollisionDispatcher {
   public:
    Dispatcher(btCollisionConfiguration* config, const Impl* impl) : btCollisionDispatcher(config), impl_(impl) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
      if ((a->getUserIndex3() | b->getUserIndex3()) & kIsTrigger) return false;  // as ShouldCollide says
      return impl_->ShouldCollide(UnitOf(a), UnitOf(b));
    }

    /// Bullet's own pass over the pair cache, in its order, with the same near callback for
    /// each pair, but a pair with a trigger on either side (which needsCollision turns down
    /// before anything else happens to it) is passed over on the objects' pair bits without
    /// the two calls Bullet makes to find that out.
    void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
      if (info.m_deterministicOverlappingPairs || dispatcher != this) {
        btCollisionDispatcher::dispatchAllCollisionPairs(cache, info, dispatcher);
        return;
      }
      btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
      btNearCallback near = getNearCallback();
      for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        if ((PairBitsOf(pair.m_pProxy0) | PairBitsOf(pair.m_pProxy1)) & kIsTrigger) continue;
        near(pair, *this, info);
      }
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

  explicit Impl(PhysicsWorld* w);
  ~Impl();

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
  PairTable<size_t> touchingIndex, scratchIndex;  // index in `touching` / `scratch` by pair key
  /// Trigger overlaps as judged in the last step and in this one, with the two shapes' poses
  /// (see ShapesOverlapMemo).
  struct OverlapMemo {
    uint64_t poseA = 0, poseB = 0;  // the two units' pose serials
    bool overlap = false;
  };
  PairTable<OverlapMemo> overlapsBefore, overlapsNow;  // by the shapes' serial numbers
  uint64_t shapesMade = 0;                             // shapes made by NewShape so far: the last one's serial number
  uint64_t posesSeen = 0;                              // the last pose serial handed out
  uint64_t overlapPass = 0;                            // trigger passes so far
  std::vector<Event> events;
  std::vector<const btDbvtNode*> nodeStack;  // reused by every ray looked up by box
  std::vector<const btDbvtNode*> rayLeaves;  // a batch of rays: the leaves meeting all their boxes

  /// Chains of transforms as they stand in the current pass (see Poses). A pass is a stretch
  /// in which no transform changes: each Flush, SyncAll and FollowBodies begins one.
  struct PosesSlot {
    const Transform* transform = nullptr;
    uint64_t pass = 0;
    SharedPoses chain;
  };
  std::array<PosesSlot, 256> posesMemo;
  uint64_t syncPass = 1;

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

  bool Eligible(const Component& c) const { return c.isActiveAndEnabled(); }

  Vec3 VelocityOf(const Unit& u) const { return u.kind == UnitKind::Body ? u.velocityBefore : Vec3(0); }

  /// Calls `fn(shape, worldTransform, collider)` for each collider shape of a unit.
  template <class Fn>
  static void ForEachShape(const Unit& u, Fn&& fn) {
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

  // PhysicsWorld.cpp: units, registration, bodies.
  /// MakeShape, numbered: the shape's two user indices hold its serial number in this world.
  std::unique_ptr<btCollisionShape> NewShape(const Collider::Shape& scaled) {
    std::unique_ptr<btCollisionShape> shape = MakeShape(scaled);
    ++shapesMade;
    shape->setUserIndex(int(uint32_t(shapesMade)));
    shape->setUserIndex2(int(uint32_t(shapesMade >> 32)));
    return shape;
  }
  static uint64_t SerialOf(const btCollisionShape* s) {
    return uint64_t(uint32_t(s->getUserIndex())) | uint64_t(uint32_t(s->getUserIndex2())) << 32;
  }
  Unit& NewUnit(UnitKind kind);
  void DestroyUnit(Unit& u);
  void AddToWorld(Unit& u);
  void RebalanceIfDue();
  void RemoveFromWorld(Unit& u);
  void MarkDirty(Unit& u);
  static Rigidbody* NearestBody(const Collider& c);
  Unit* BodyUnitOf(ObjectHandle rbHandle) const;
  void Flush();
  void CreateBody(Rigidbody& rb);
  void Attach(Collider& c);
  void Detach(Collider& c);
  void DropTouches(ObjectHandle h);
  void RemoveCollider(Collider& c);
  void RemoveBody(Rigidbody& rb);
  void ProcessDeferred();
  void ApplySettings(Unit& u, Rigidbody& rb, bool force, float dt);
  void RebuildBody(Unit& u);
  void PlaceBody(Unit& u, Rigidbody& rb, const Mat4& bodyWorld);

  // PhysicsStep.cpp: one step.
  void SyncAll(float dt);
  void SyncSingle(Unit& u);
  const SharedPoses& Poses(const Transform* t, const SharedPoses& known);
  bool Unmoved(Unit& u, const Transform& t);
  void Remember(Unit& u, const Transform& t);
  void SyncBody(Unit& u, float dt);
  void WriteBack();
  void FollowBodies();
  void CollectContacts();
  static bool ShapesOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                            const btTransform& tb);
  uint64_t PoseSerial(const Unit& u);
  bool ShapesOverlapMemo(const Unit& ua, const btConvexShape* a, const btTransform& ta, const Unit& ub,
                         const btConvexShape* b, const btTransform& tb);
  void CollectTriggerOverlaps();

  // PhysicsEvents.cpp: event delivery.
  std::vector<Ref<GameObject>> ReceiversOf(const Collider& c) const;
  template <class Fn>
  static void SendTo(const std::vector<Ref<GameObject>>& receivers, Fn&& call);
  Collision CollisionWith(const Collider& other, const Touch& t, bool otherIsB) const;
  void Deliver();

  // PhysicsQueries.cpp: rays.
  struct RayQuery;
  struct RayWalker;
  void CastRay(RayQuery& q);
  /// Pushes, in the tree's own walk order, every leaf whose box meets `box` (the walk CastRay
  /// makes for a ray looked up by box).
  void LeavesMeeting(const btDbvtVolume& box, std::vector<const btDbvtNode*>& out);
};

}  // namespace fr
