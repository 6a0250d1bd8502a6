#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fr {

/// The scene's sun: a directional light shining along its object's +z. The renderer lights
/// with the first enabled light of an active object it finds; the scene look sets its
/// intensity from the level (LightSettings).
class Light : public Component {
 public:
  float intensity = 1;                ///< multiplies `color`; usual 0.5..1.5
  Color color{1, 0.956f, 0.839f, 1};  ///< a warm white sun

  /// The world direction the light travels (its object's forward axis).
  Vec3 Direction() const;
  /// The light the renderer uses this frame: the first enabled light of an active object.
  static Light* Active();
};

}  // namespace fr
