#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fr {

class PhysicsWorld;

/// Axis locks of a body, as bit flags combined with |. The numbers are the ones content
/// files write in a Rigidbody's `constraints`.
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 2;
  static constexpr int FreezePositionY = 4;
  static constexpr int FreezePositionZ = 8;
  static constexpr int FreezeRotationX = 16;
  static constexpr int FreezeRotationY = 32;
  static constexpr int FreezeRotationZ = 64;
  static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
  static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
  static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

/// How AddForce treats its vector.
enum class ForceMode {
  Force,          ///< newtons, spread over the next step (mass counts)
  Acceleration,   ///< m/s², over the next step (mass ignored)
  Impulse,        ///< newton-seconds, at once (mass counts)
  VelocityChange  ///< m/s, at once (mass ignored)
};

/// Makes its object a simulated body. Colliders on the object and its children (down to the
/// next Rigidbody) form its shape. The body never sleeps. A dynamic body falls, is pushed and
/// writes its pose back to the transform after every step; moving the transform by code moves
/// the body before the next step (velocity kept). A kinematic body follows its transform and
/// pushes dynamic bodies without being pushed.
///
/// The fields below may be changed at any time; the world applies them before the next step
/// or the next call on this body.
class Rigidbody final : public Component {
 public:
  /// Kilograms; 1 by default.
  float mass = 1;
  bool useGravity = true;
  /// Follows its transform, ignores forces, pushes dynamic bodies.
  bool isKinematic = false;
  /// RigidbodyConstraints flags; world axes.
  int constraints = RigidbodyConstraints::None;
  /// Linear damping per second (0 = none; 1 loses about half the speed in a second).
  float drag = 0;
  /// Angular damping per second; 0.05 by default.
  float angularDrag = 0.05f;

  ~Rigidbody() override;

  /// World-space velocity, m/s.
  Vec3 velocity() const;
  /// Sets the velocity; locked axes stay at zero. No effect on kinematic bodies.
  void SetVelocity(const Vec3& v);
  /// Radians per second about the world axes.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);

  /// World position of the body's transform.
  Vec3 position() const;
  /// Moves the body to `p` in the next step: a kinematic body travels there (pushing what is
  /// in the way), a dynamic one is placed there.
  void MovePosition(const Vec3& p);

  /// Pushes the body; locked axes are not moved. No effect on kinematic bodies.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Pushes the body away from an explosion at `centre`: along the line from the centre,
  /// lowered by `upwardsModifier` units, to the body's position; with strength `force` falling
  /// linearly to zero at `radius` (0 = full strength at any distance). In Force mode the push
  /// is a force over one step.
  void AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  /// True while the body takes part in the simulation.
  bool IsInWorld() const { return unit_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* World() const;
  PhysicsWorld* world_ = nullptr;  // valid while unit_ >= 0
  int unit_ = -1;
  Vec3 velocity_{0, 0, 0};  // kept while the body is not in the world
  Vec3 angularVelocity_{0, 0, 0};
};

}  // namespace fr
