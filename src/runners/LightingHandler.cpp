/*
 * Publishes itself in Awake, before its own Start asks the camera handler to apply the colour.
 */
#include "runners/LightingHandler.h"

#include "runners/CameraColorHandler.h"

namespace fr {

void LightingHandler::Awake() { Instance = this; }

void LightingHandler::Start() {
  if (CameraColorHandler* cam = CameraColorHandler::Instance.Get()) cam->SetCamearColor();
}

void LightingHandler::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

}  // namespace fr
