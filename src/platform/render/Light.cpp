/*
 * Finds the active light by a fresh search per call, giving null without an engine or an enabled
 * light.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"

namespace fr {

Vec3 Light::Direction() const { return glm::normalize(transform().forward()); }

Light* Light::Active() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  for (Light* light : engine->FindObjectsOfType<Light>())
    if (light->isActiveAndEnabled()) return light;
  return nullptr;
}

}  // namespace fr
