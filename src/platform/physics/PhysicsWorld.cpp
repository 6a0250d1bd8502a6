// The physics world itself: its Bullet objects, the units that stand for colliders and bodies,
// colliders and bodies joining and leaving, the fields of a body applied to Bullet, and the
// calls of Rigidbody and Collider. The step is in PhysicsStep.cpp, event delivery in
// PhysicsEvents.cpp, rays and overlaps in PhysicsQueries.cpp (PhysicsWorldState.h is shared).
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/CapsuleBoxContact.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorldState.h"

namespace fr {

namespace {

// Surface friction of every collider, and no bounce: runners slide, boxes settle.
constexpr float kFriction = 0.6f;
// Steps after static colliders arrive before their broadphase tree is rebuilt (see RebalanceIfDue).
constexpr int kStepsToRebalance = 3;
// Static colliders added before a rebuild is worth it (a course load adds hundreds).
constexpr int kAddsBeforeRebalance = 16;
// Floor under Rigidbody::mass. Bullet takes mass 0 to mean an immovable body, and AddForce divides
// by the mass.
constexpr float kMinMass = 1e-6f;
// Contact solver passes per step; enough for runners on floors and tumbling boxes.
constexpr int kSolverIterations = 6;
// Share of an overlap the solver removes per step (Bullet's own default is 0.2).
constexpr float kPushOutPerStep = 0.8f;

float DampingFor(float drag, float dt) {
  // Bullet scales velocity by (1 - d)^dt per step; this makes that 1 / (1 + drag × dt).
  if (drag <= 0 || dt <= 0) return 0;
  // With drag 2 and dt 0.02 the wanted factor per step is 1 / 1.04 = 0.9615; to the power 1 / 0.02
  // = 50 that is 0.141, so d is 0.859, and Bullet's 0.141^0.02 gives 0.9615 back. The result stays
  // below 1 however large the drag, up to rounding.
  return float(1.0 - std::pow(1.0 / (1.0 + double(drag) * dt), 1.0 / dt));
}

}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld* w)
    : owner(w), dispatcher(&config, this), world(&dispatcher, &broadphase, &solver, &config) {
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
  RegisterCapsuleBoxContacts(dispatcher);
  world.setForceUpdateAllAabbs(false);  // static objects get their boxes updated when moved
  world.getSolverInfo().m_numIterations = kSolverIterations;
  // Overlaps are undone by position alone (split impulse), most of the way in one step:
  // bodies moved into walls by code come back out instead of sinking in.
  world.getSolverInfo().m_erp2 = kPushOutPerStep;
  // Matrix and gravity are copied, so SetLayersCollide and SetGravity change this world alone and
  // a later PhysicsSettings::SetCurrent does not reach it.
  const PhysicsSettings& settings = PhysicsSettings::Current();
  matrix = settings.collisionMatrix;
  gravity = settings.gravity;
  world.setGravity(Bt(gravity));
}

// Bullet holds raw pointers to the units' objects, so these leave the world before the units are
// freed. Components may outlive the world: their back pointers are cleared so that none asks a
// dead world, and handles that no longer resolve are skipped.
PhysicsWorld::Impl::~Impl() {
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

// --- units ---------------------------------------------------------------------------------

Unit& PhysicsWorld::Impl::NewUnit(UnitKind kind) {
  // An id is an index into `units`, and freed ones are used again, so a kept id may later name a
  // different unit; RemoveBody and FollowBodies therefore check kind and body as well. Each Unit
  // has its own heap allocation, so references and Bullet's user pointers survive growth of the
  // vector.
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

// Leaves the colliders' unit_ alone: Detach and RemoveBody reset it before they call this, or it
// would name a freed id.
void PhysicsWorld::Impl::DestroyUnit(Unit& u) {
  RemoveFromWorld(u);
  if (u.kind == UnitKind::Trigger && u.hasBody)
    if (Unit* b = BodyUnitOf(u.rigidbody)) std::erase(b->triggers, u.id);
  // Copied out, because reset() on the next line destroys `u`.
  const int id = u.id;
  units[size_t(id)].reset();
  freeIds.push_back(id);
}

void PhysicsWorld::Impl::AddToWorld(Unit& u) {
  if (u.inWorld) return;
  if (u.body) {
    // Group and mask are given outright because Bullet's default would keep kinematic bodies from
    // pairing with static objects, triggers among them. Which pairs count is left to the pair
    // filter and the matrix.
    world.addRigidBody(u.body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  } else {
    world.addCollisionObject(u.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // From the sixteenth arrival on, each further one sets the countdown back to 3, so the rebuild
    // waits for three steps without a newcomer. Smaller batches add up, as the count returns to 0
    // only at a rebuild.
    if (++addedSinceRebalance >= kAddsBeforeRebalance) rebalanceIn = kStepsToRebalance;
  }
  u.inWorld = true;
}

/// Bullet's broadphase moves objects that stay put into a tree of their own a step or two
/// after they arrive, and builds that tree one insertion at a time; after a course is loaded
/// it is badly balanced and every ray pays for it. Rebuild it once the course has settled.
void PhysicsWorld::Impl::RebalanceIfDue() {
  // Called once per step: 3, 2, 1, then 0 triggers the rebuild, and at 0 the first test keeps it
  // idle.
  if (rebalanceIn > 0 && --rebalanceIn == 0) {
    broadphase.m_sets[1].optimizeTopDown();
    addedSinceRebalance = 0;
  }
}

// Bullet drops the object's broadphase pairs and cached contacts here. `touching` is a separate
// list and keeps its entries, so an object taken out and put back between steps does not enter its
// contacts anew.
void PhysicsWorld::Impl::RemoveFromWorld(Unit& u) {
  if (!u.inWorld) return;
  if (u.body)
    world.removeRigidBody(u.body);
  else
    world.removeCollisionObject(u.object.get());
  u.inWorld = false;
}

// A set flag means the id is already queued. SyncBody may rebuild at once and leave the id in the
// queue, which is why Flush tests the flag again.
void PhysicsWorld::Impl::MarkDirty(Unit& u) {
  if (u.shapeDirty) return;
  u.shapeDirty = true;
  dirtyBodies.push_back(u.id);
}

// The search starts at the collider's own object and passes over bodies that are switched off, so
// a collider can belong to a body further up.
Rigidbody* PhysicsWorld::Impl::NearestBody(const Collider& c) {
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Unit* PhysicsWorld::Impl::BodyUnitOf(ObjectHandle rbHandle) const {
  Rigidbody* rb = Resolve<Rigidbody>(rbHandle);
  return rb ? UnitAt(rb->unit_) : nullptr;
}

// --- registration --------------------------------------------------------------------------

/// Brings colliders and bodies switched on since the last call into the world, and rebuilds
/// the shapes of bodies whose colliders changed.
void PhysicsWorld::Impl::Flush() {
  // Starts a new pass, so that Remember, called from Attach, does not reuse chains memoized before
  // code moved the transforms.
  ++syncPass;
  // The lists are swapped out before the walk, since attaching may queue more; the loop runs until
  // both stay empty. Bodies go first so colliders find theirs. The unit_ test skips duplicates and
  // colliders CreateBody has already attached.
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
  // Shapes are built last, once per body: a new body with three solid colliders marks itself four
  // times but is rebuilt a single time.
  std::vector<int> dirty;
  dirty.swap(dirtyBodies);
  for (int id : dirty)
    if (Unit* u = UnitAt(id); u && u->shapeDirty) RebuildBody(*u);
}

void PhysicsWorld::Impl::CreateBody(Rigidbody& rb) {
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
  // Bullet never puts the body to sleep, so a velocity or force given to a resting body acts
  // without waking it first.
  u.body->setActivationState(DISABLE_DEACTIVATION);
  // No gyroscopic term: the runners never turn by physics, and boxes tumble well without it.
  u.body->setFlags(u.body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  // Velocities set while the body had no unit were kept in the component and are handed over here.
  // ApplySettings later zeroes them for a kinematic body and along frozen axes.
  u.body->setLinearVelocity(Bt(rb.velocity_));
  u.body->setAngularVelocity(Bt(rb.angularVelocity_));
  // Set before the loop below: Attach finds this same body again and would call CreateBody without
  // end if unit_ were still negative.
  rb.unit_ = u.id;
  rb.world_ = owner;
  MarkDirty(u);
  // Colliders below that now move with this body leave their old objects.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
    // A collider with a nearer body of its own stays with that one.
    if (!Eligible(*c) || NearestBody(*c) != &rb) continue;
    if (c->unit_ >= 0) Detach(*c);
    Attach(*c);
  }
}

// A solid collider under a body becomes a member of that body's shape. Any other gets a unit and
// Bullet object of its own, static or trigger; a trigger under a body also notes the body, so
// FollowBodies can carry it along.
void PhysicsWorld::Impl::Attach(Collider& c) {
  Rigidbody* rb = NearestBody(c);
  Unit* bodyUnit = nullptr;
  if (rb) {
    if (rb->unit_ < 0) CreateBody(*rb);  // attaches `c` too
    bodyUnit = UnitAt(rb->unit_);
  }
  // Tested after CreateBody, which may have attached this very collider; going on would give it a
  // second unit.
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
  // A btTransform holds no scale, so the scale is built into the shape and kept to tell when it
  // changes.
  m.scale = ScaleOf(world);
  u.shape = NewShape(m.shape.Scaled(m.scale));
  u.object = std::make_unique<btCollisionObject>();
  u.object->setCollisionShape(u.shape.get());
  u.object->setUserPointer(&u);
  u.object->setUserIndex(int(c.Handle().index));
  u.object->setUserIndex2(int(c.Handle().generation));
  u.object->setUserIndex3(PairBits(u));
  u.object->setFriction(kFriction);
  // The solver then leaves overlaps with a trigger alone instead of pushing the bodies apart.
  if (u.trigger) u.object->setCollisionFlags(u.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  u.object->setActivationState(ISLAND_SLEEPING);  // moved only by us; boxes updated when moved
  const btTransform pose = ShapePose(c, world, m.shape.center);
  u.object->setWorldTransform(pose);
  u.object->setInterpolationWorldTransform(pose);
  // Notes the poses just pushed, so SyncSingle can return early while nothing has moved.
  Remember(u, c.transform());
  u.members.push_back(m);
  // Comes after shape and pose are set: Bullet computes the broadphase box on adding, and a
  // sleeping object's box is not refreshed by the step.
  AddToWorld(u);
  if (bodyUnit) {
    bodyUnit->triggers.push_back(u.id);
    u.bodyId = bodyUnit->id;
  }
  c.unit_ = u.id;
}

/// Takes a collider out of its simulation object, keeping its touching pairs.
void PhysicsWorld::Impl::Detach(Collider& c) {
  Unit* u = UnitAt(c.unit_);
  c.unit_ = -1;
  if (!u) return;
  if (u->kind == UnitKind::Body) {
    // The member is blanked rather than erased because SyncBody calls this while walking the same
    // vector. RebuildBody erases the blanks.
    for (Member& m : u->members)
      if (m.collider == c.Handle()) m.collider = {};
    MarkDirty(*u);
    return;
  }
  DestroyUnit(*u);
}

// Forgets the pairs of a collider that leaves. CollectContacts then makes no TriggerExit for them,
// and counts a later touch as a new enter.
void PhysicsWorld::Impl::DropTouches(ObjectHandle h) {
  const uint64_t k = KeyOf(h);
  const auto involved = [k](const Touch& t) { return t.key.a == k || t.key.b == k; };
  if (std::none_of(touching.begin(), touching.end(), involved)) return;
  std::erase_if(touching, involved);
  // The index stores positions in `touching`, and erasing shifts them: with entry 1 of three gone,
  // entry 2 becomes 1. So it is filled again from scratch.
  touchingIndex.Clear();
  for (size_t i = 0; i < touching.size(); ++i) touchingIndex.Emplace(touching[i].key.a, touching[i].key.b, i);
}

void PhysicsWorld::Impl::RemoveCollider(Collider& c) {
  DropTouches(c.Handle());
  if (c.unit_ >= 0) Detach(c);
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& rb) {
  Unit* u = UnitAt(rb.unit_);
  // Cleared before the triggers go: DestroyUnit looks the body up through this id and would
  // otherwise erase from the `triggers` list being walked below.
  rb.unit_ = -1;
  // A body switched on again starts at rest unless a velocity is set in the meantime.
  rb.velocity_ = Vec3(0);
  rb.angularVelocity_ = Vec3(0);
  if (!u) return;
  std::vector<Collider*> orphans;
  for (const Member& m : u->members)
    if (Collider* c = Resolve<Collider>(m.collider); c && c->unit_ == u->id) {
      c->unit_ = -1;
      orphans.push_back(c);
    }
  // Triggers on the body have units of their own that refer to it, so they are destroyed too and
  // their colliders attached afresh by the next Flush.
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

// Handles what Unregister put off during stepSimulation, when Bullet's lists must not change.
// Eligibility is tested again, since a component may have been switched back on meanwhile. Bodies
// go first; a collider switched off as well is then removed by the second loop.
void PhysicsWorld::Impl::ProcessDeferred() {
  std::vector<ObjectHandle> cs, bs;
  cs.swap(deferredColliders);
  bs.swap(deferredBodies);
  for (ObjectHandle h : bs)
    if (Rigidbody* r = Resolve<Rigidbody>(h); r && !Eligible(*r)) RemoveBody(*r);
  for (ObjectHandle h : cs)
    if (Collider* c = Resolve<Collider>(h); c && !Eligible(*c)) RemoveCollider(*c);
}

// --- bodies --------------------------------------------------------------------------------

void PhysicsWorld::Impl::ApplySettings(Unit& u, Rigidbody& rb, bool force, float dt) {
  btRigidBody* b = u.body;
  const float mass = std::max(rb.mass, kMinMass);
  // Each group below is compared with the unit's copy and pushed only when it differs. A change of
  // mass or kind, or `force`, pushes them all.
  bool all = force;
  if (force || mass != u.mass || rb.isKinematic != u.kinematic) {
    const bool wasIn = u.inWorld;
    // Bullet sorts a body by its flags when it is added, so the body is out of the world while
    // they change. If it was not in the world, as in RebuildBody, adding is left to the caller.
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
    // Switching between kinematic and dynamic starts from rest. A forced call keeps a dynamic
    // body's velocity, so a collider added in flight does not stop it.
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
      // The flag is needed besides the zero: Bullet hands the world's gravity to unflagged bodies
      // when they are added and when the world's gravity is set.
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
    // The factors scale later changes of velocity, not what the body already has. With
    // FreezePositionY, a velocity of (3, -2, 1) times (1, 0, 1) becomes (3, 0, 1).
    b->setLinearVelocity(b->getLinearVelocity() * lin);
    b->setAngularVelocity(b->getAngularVelocity() * ang);
    u.constraints = k;
  }
  // The step length is part of the test because DampingFor depends on it.
  if (all || rb.drag != u.drag || rb.angularDrag != u.angularDrag || dt != u.dampingStep) {
    b->setDamping(DampingFor(rb.drag, dt), DampingFor(rb.angularDrag, dt));
    u.drag = rb.drag;
    u.angularDrag = rb.angularDrag;
    u.dampingStep = dt;
  }
}

/// Rebuilds a body's shape from its current colliders and places it at its transform.
void PhysicsWorld::Impl::RebuildBody(Unit& u) {
  u.shapeDirty = false;
  Rigidbody* rb = Resolve<Rigidbody>(u.rigidbody);
  if (!rb) return;
  std::erase_if(u.members, [&](const Member& m) {
    const Collider* c = Resolve<Collider>(m.collider);
    return !c || c->unit_ != u.id;
  });
  // Out of the world while the shape changes, as cached contacts belong to the old one.
  // ApplySettings finds the body out and does not add it, so that happens once, on the last line.
  RemoveFromWorld(u);
  const Mat4 bodyWorld = rb->transform().LocalToWorldMatrix();
  const btTransform rbPose(Bt(rb->transform().rotation()), Bt(Vec3(bodyWorld[3])));
  const btTransform rbInverse = rbPose.inverse();
  const Mat4 bodyInverse = glm::inverse(bodyWorld);
  // The old shapes are held until the method returns, because the Bullet body points at them until
  // setCollisionShape below.
  std::unique_ptr<btCollisionShape> oldShape = std::move(u.shape);
  std::vector<std::unique_ptr<btCollisionShape>> oldChildren = std::move(u.childShapes);
  u.childShapes.clear();
  std::vector<btTransform> local;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  for (Member& m : u.members) {
    Collider* c = Resolve<Collider>(m.collider);
    // A collider on the body's own object cannot move against it, so SyncBody checks just its
    // shape and scale; others keep their matrix relative to the body to compare with.
    m.onBodyObject = &c->gameObject() == &rb->gameObject();
    const Mat4 world = m.onBodyObject ? bodyWorld : c->transform().LocalToWorldMatrix();
    if (!m.onBodyObject) m.relative = bodyInverse * world;
    m.shape = c->LocalShape();
    m.scale = ScaleOf(world);
    shapes.push_back(NewShape(m.shape.Scaled(m.scale)));
    local.push_back(rbInverse * ShapePose(*c, world, m.shape.center));
  }
  // A single shape is used directly and the body stands at the shape's pose. With an offset of (0,
  // 1, 0) and an unrotated Rigidbody at (5, 0, 0), Bullet's body is at (5, 1, 0), and WriteBack
  // gets (5, 0, 0) back through offsetInverse.
  if (shapes.size() == 1) {
    u.shape = std::move(shapes[0]);
    u.offset = local[0];
    u.compound = false;
  } else {
    // Several shapes, or none at all. The compound only points at its children, so childShapes
    // owns them and must live as long as it does.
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
  // Forced because the inertia has to be computed from the new shape.
  ApplySettings(u, *rb, true, lastDt);
  const btTransform pose = rbPose * u.offset;
  u.body->setWorldTransform(pose);
  u.body->setInterpolationWorldTransform(pose);
  StoreChain(rb->transform(), u.chain);
  AddToWorld(u);
}

// A jump, not a move: with both transforms equal, Bullet derives no velocity for a kinematic body.
// SyncBody's handling of MovePosition leaves the interpolation transform behind to get one.
void PhysicsWorld::Impl::PlaceBody(Unit& u, Rigidbody& rb, const Mat4& bodyWorld) {
  const btTransform pose = btTransform(Bt(rb.transform().rotation()), Bt(Vec3(bodyWorld[3]))) * u.offset;
  u.body->setWorldTransform(pose);
  u.body->setInterpolationWorldTransform(pose);
  if (!inStep) world.updateSingleAabb(u.body);  // a step updates every body's box itself
  StoreChain(rb.transform(), u.chain);
}

// --- PhysicsWorld --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this)) {}
PhysicsWorld::~PhysicsWorld() = default;

// Adds the world to the engine on first use; the engine owns it from then on.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (PhysicsWorld* w = engine.GetSystem<PhysicsWorld>()) return *w;
  return *engine.AddSystem(std::make_unique<PhysicsWorld>());
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

// The copy serves ApplySettings, which gives it to bodies whose useGravity is switched on later.
void PhysicsWorld::SetGravity(const Vec3& g) {
  impl_->gravity = g;
  impl_->world.setGravity(Bt(g));
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  // An index out of range, such as the -1 NameToLayer returns for an unknown name, collides with
  // nothing; shifting by it would be undefined.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (impl_->matrix[size_t(a)] >> b) & 1u;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32 || LayersCollide(a, b) == collide) return;
  auto& m = impl_->matrix;
  if (collide) {
    // Both halves change together, since CollectTriggerOverlaps reads just one row per pair. For
    // layers 2 and 5, row 2 gets bit 5 and row 5 gets bit 2.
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

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  Impl& w = *impl_;
  // Keyed by handles, not units, so the choice holds while colliders are switched off or change
  // units, until Forget.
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

// Counts Bullet objects, not colliders: a body with three solid colliders is one.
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
  // Only queued: the next Flush attaches it, if it is still eligible then.
  impl_->pendingColliders.emplace_back(&c);
}

void PhysicsWorld::Unregister(Collider& c) {
  if (impl_->stepping) {
    impl_->deferredColliders.push_back(c.Handle());
    return;
  }
  impl_->RemoveCollider(c);
}

// Unregister leaves ignored pairs in place; they go only here or through IgnoreCollision.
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
  // Brings a body just switched on into Bullet now. If there is still no unit, the value waits in
  // the component for CreateBody.
  if (Pending(rb)) impl_->Flush();
  Unit* u = impl_->UnitAt(rb.unit_);
  if (!u) {
    rb.velocity_ = v;
    return;
  }
  // Fields may have changed since the last step. If code clears isKinematic and then sets a
  // velocity, the stale unit would ignore the call, and the later switch would zero the velocity
  // anyway.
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
    case ForceMode::Force:
      // Summed until SyncBody hands it to Bullet, so the order of calls within a step does not
      // matter. Acceleration is multiplied by mass first: 6 on a mass of 2 adds a force of 12.
      u->pendingForce += force;
      break;
    case ForceMode::Acceleration:
      u->pendingForce += force * u->mass;
      break;
    case ForceMode::Impulse:
      // Acts at once, not over the step: an impulse of 6 on a mass of 2 adds 3 to the velocity,
      // save on frozen axes.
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
  // Only noted here; SyncBody carries it out, and the last call before that wins.
  u->hasMove = true;
  u->move = p;
}

}  // namespace fr
