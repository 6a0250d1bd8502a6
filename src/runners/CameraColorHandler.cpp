#include "runners/CameraColorHandler.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "runners/LightingHandler.h"

namespace fr {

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
  if (Camera* cam = GetComponent<Camera>()) cam->backgroundColor = lighting->LevelColor;
  RenderSettings::fogColor = lighting->LevelColor;
}

}  // namespace fr
