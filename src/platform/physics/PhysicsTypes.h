#pragma once

namespace fr {

/// Registers Rigidbody, BoxCollider, SphereCollider and CapsuleCollider (and their base
/// Collider) with the type registry, so content can name them and Instantiate copies them.
/// Safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace fr
