#pragma once
#include "platform/core/Math.h"

namespace fr {

class Collider;
class GameObject;
class Rigidbody;

/// What OnCollisionEnter receives: the other side of a new solid contact. The pointers are
/// valid during the call; keep a Ref to hold on to any of them.
struct Collision {
  /// The other collider.
  Collider* collider = nullptr;
  /// The other collider's body, or null when it is static.
  Rigidbody* rigidbody = nullptr;
  /// The other body's object (the other collider's object when it is static).
  GameObject* gameObject = nullptr;
  /// World point of the deepest contact.
  Vec3 point{0, 0, 0};
  /// Unit normal at the contact, pointing from the other collider toward this one.
  Vec3 normal{0, 1, 0};
  /// The other side's velocity minus this side's, before the step that made the contact.
  Vec3 relativeVelocity{0, 0, 0};
};

}  // namespace fr
