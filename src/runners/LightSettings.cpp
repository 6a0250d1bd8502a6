/*
 * Sets the light's intensity once at start, leaving it unchanged when LightAmount is unbound.
 */
#include "runners/LightSettings.h"

#include "platform/render/Light.h"
#include "progress/GameHooks.h"

namespace fr {

void LightSettings::Start() {
  Light* light = GetComponent<Light>();
  if (light && GameHooks::LightAmount.Bound()) light->intensity = GameHooks::LightAmount.Ask(1);
}

}  // namespace fr
