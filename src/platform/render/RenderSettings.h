#pragma once
#include "platform/core/Math.h"

namespace fr {

/// How fog thickens with distance from the camera.
enum class FogMode {
  Linear,             ///< none before fogStartDistance, full at fogEndDistance
  Exponential,        ///< 1 − e^(−density·d)
  ExponentialSquared  ///< 1 − e^(−(density·d)²)
};

/// The scene-wide look: fog and the ambient light. Statics, like the engine's other settings;
/// the scene look components write them (the fog colour follows the level colour). Reset()
/// restores the defaults (tests, a new run).
struct RenderSettings {
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
  static inline FogMode fogMode = FogMode::Linear;
  static inline float fogStartDistance = 0;  ///< world units from the camera
  static inline float fogEndDistance = 300;  ///< world units from the camera
  static inline float fogDensity = 0.01f;    ///< per world unit (exponential modes)
  /// Light every surface gets whatever its direction; the sky's lower colour in Skybox mode.
  static inline Color ambientLight{0.36f, 0.38f, 0.44f, 1};

  static void Reset() {
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogMode = FogMode::Linear;
    fogStartDistance = 0;
    fogEndDistance = 300;
    fogDensity = 0.01f;
    ambientLight = {0.36f, 0.38f, 0.44f, 1};
  }
};

}  // namespace fr
