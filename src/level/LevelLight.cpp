/*
 * Pushes a level's light intensity to the controller and to the light beside each LightSettings
 * found. It does so in Awake and again in Start, which catches a controller not yet there the
 * first time.
 */
#include "level/LevelLight.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Light.h"
#include "runners/LightSettings.h"

namespace fr {

void LevelLight::Apply() const {
  if (GameManager* gm = GameManager::Instance.Get()) gm->lightAmount = lightAmount;
  for (LightSettings* s : Engine::Get().FindObjectsOfType<LightSettings>())
    if (Light* light = s->GetComponent<Light>()) light->intensity = lightAmount;
}

void LevelLight::Awake() { Apply(); }
void LevelLight::Start() { Apply(); }

void RegisterLevelContentTypes() { Reflect<LevelLight>("LevelLight").Field("lightAmount", &LevelLight::lightAmount); }

}  // namespace fr
