#include "runners/CameraColorHandler.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "runners/LightingHandler.h"

namespace fr {

Color CameraColorHandler::SkyOverhead(const Color& level) {
  // Toward a clear blue, and darker: a day sky over a light horizon.
  const Color blue{0.18f, 0.42f, 0.86f, 1};
  const auto mix = [](float a, float b) { return 0.8f * (0.55f * a + 0.45f * b); };
  return {mix(level.r, blue.r), mix(level.g, blue.g), mix(level.b, blue.b), 1};
}

void CameraColorHandler::Awake() { Instance = this; }

void CameraColorHandler::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void CameraColorHandler::SetCamearColor() {
  LightingHandler* lighting = LightingHandler::Instance.Get();
  if (!lighting) {
    Log::Info("CameraColorHandler: no level colour in this scene");
    return;
  }
  // The level colour is the horizon's (and the haze's); overhead the sky is a deeper shade.
  const Color c = lighting->LevelColor;
  if (Camera* cam = GetComponent<Camera>()) cam->backgroundColor = SkyOverhead(c);
  RenderSettings::fogColor = c;
}

}  // namespace fr
