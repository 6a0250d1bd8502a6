/*
 * Copies the component's fog and ambient values into the static RenderSettings, overwriting
 * whatever an earlier component or caller had set there.
 */
#include "platform/render/SceneRenderSettings.h"

namespace fr {

void SceneRenderSettings::Apply() {
  RenderSettings::fog = fog;
  RenderSettings::fogColor = fogColor;
  RenderSettings::fogMode = fogMode;
  RenderSettings::fogStartDistance = fogStartDistance;
  RenderSettings::fogEndDistance = fogEndDistance;
  RenderSettings::fogDensity = fogDensity;
  RenderSettings::ambientLight = ambientLight;
}

}  // namespace fr
