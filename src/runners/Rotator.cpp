/*
 * Adds up frame time until the start delay has passed, then turns the transform each frame in
 * proportion to that frame's length.
 */
#include "runners/Rotator.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace fr {

void Rotator::Update() {
  if (gameDepended) return;
  const float dt = Time::deltaTime;
  delay += dt;
  if (delay >= beginDelay) _enabled = true;
  if (_enabled) transform().Rotate(Axis * rotationSpeed * 50.0f * dt);
}

}  // namespace fr
