#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fr {

class MeshRenderer;

/// A soft round shadow under a moving thing (a runner, the giant, a rolling ball): its object
/// holds a see-through plane with the SoftDisc pattern, and every frame this component lays
/// it flat on the first solid surface below its parent, a little above it so it never flickers
/// into the floor. The shadow shrinks and fades as the parent rises above that surface, and
/// hides while nothing is below (over a gap, falling into the water). All shadows are planes
/// of one colour kind, so the renderer draws every one of them in one batch.
///
/// Purely visual: the ray only reads the world; the shadow has no collider and moves nothing.
/// So it is placed each frame only while a renderer is installed (a headless run skips it).
class BlobShadow : public Component {
 public:
  float radius = 0.45f;                      ///< world units, on the ground under a standing parent
  float opacity = 0.35f;                     ///< the plane's alpha right under a standing parent
  float fadeHeight = 4;                      ///< above the ground by this much the shadow is gone
  float lift = 0.03f;                        ///< over the surface, against depth fighting
  float rayStart = 0.5f;                     ///< above the parent's origin the ray starts (inside its own body)
  int layerMask = 1 | (1 << 9) | (1 << 10);  ///< surfaces that take a shadow: default, ground, obstacles

  void Start() override;
  void LateUpdate() override;

  /// Places the shadow now (LateUpdate does this every frame while a renderer is installed).
  void Place();

 private:
  MeshRenderer* mesh_ = nullptr;
};

}  // namespace fr
