#include "runners/LightSettings.h"

#include "level/GameManager.h"
#include "platform/render/Light.h"

namespace fr {

void LightSettings::Start() {
  Light* light = GetComponent<Light>();
  GameManager* gm = GameManager::Instance.Get();
  if (light && gm) light->intensity = gm->GetLightAmount();
}

}  // namespace fr
