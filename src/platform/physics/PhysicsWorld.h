#pragma once
#include <memory>
#include <span>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace fr {

class Engine;
class Collider;

/// The engine's rigid-body world (Bullet behind a narrow interface). One per engine, added by
/// the first collider or body switched on (`PhysicsWorld::Of`). Each physics step it pushes
/// transforms moved by code into their bodies, simulates exactly one step of `dt`, writes the
/// dynamic bodies' poses back to their transforms, and then delivers the step's trigger
/// entries and exits and new solid contacts from a collected list.
///
/// Trigger rules: a trigger meets another collider only when at least one of the two moves
/// with a Rigidbody (kinematic counts) and their layers collide; the pair touches while the two
/// shapes share a point (distance <= 0) at the end of the step. Solid contacts report only when
/// one side is a dynamic body. docs/physics.md has the whole set of rules.
class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The engine's world, created (from the project's physics settings) when it has none.
  static PhysicsWorld& Of(Engine& engine);

  void OnPhysicsStep(float dt) override;

  Vec3 gravity() const;
  /// Metres per second squared; applies to every body with useGravity at once.
  void SetGravity(const Vec3& g);
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);

  /// See Physics::Raycast. `hit` may be null.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit, int layerMask);
  /// See Physics::Raycasts.
  void Raycasts(std::span<RaycastRequest> rays);
  /// See Physics::OverlapSphere.
  std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, int layerMask);
  /// See Physics::IgnoreCollision.
  void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
  bool IsIgnoring(const Collider& a, const Collider& b) const;
  /// Registers colliders and bodies switched on since the last step and pushes transforms
  /// moved by code into the simulation.
  void SyncTransforms();

  /// Simulation objects in the world (one per body, static collider or trigger).
  int ObjectCount() const;
  /// Collider pairs touching after the last step (triggers and solid contacts).
  int TouchingPairCount() const;

 private:
  friend class Rigidbody;
  friend class Collider;
  struct Impl;

  void Register(Collider& c);
  void Unregister(Collider& c);
  void Forget(const Collider& c);
  void Register(Rigidbody& rb);
  void Unregister(Rigidbody& rb);
  // The body calls of Rigidbody; all of them first apply the body's fields.
  Vec3 Velocity(const Rigidbody& rb) const;
  void SetVelocity(Rigidbody& rb, const Vec3& v);
  Vec3 AngularVelocity(const Rigidbody& rb) const;
  void SetAngularVelocity(Rigidbody& rb, const Vec3& w);
  void AddForce(Rigidbody& rb, const Vec3& force, ForceMode mode);
  void MovePosition(Rigidbody& rb, const Vec3& p);

  std::unique_ptr<Impl> impl_;
};

}  // namespace fr
