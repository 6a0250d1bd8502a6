#pragma once
#include <array>

#include "platform/render/MeshRenderer.h"

namespace fr {

/// What the renderer drew in its last frame (the same whichever backend draws).
struct RenderStats {
  int frames = 0;                                       ///< frames drawn since the renderer was installed
  int drawCalls = 0;                                    ///< of the last frame, as the backend reports
  int cameras = 0;                                      ///< cameras that drew
  int meshes = 0;                                       ///< mesh instances drawn, summed over cameras
  std::array<int, kPrimitiveMeshCount> meshesByKind{};  ///< by PrimitiveMesh
  int culled = 0;                                       ///< mesh renderers outside a camera's view, summed over cameras
  int batches = 0;                                      ///< mesh batches (before chunking into draws)
  int triangles = 0;                                    ///< scene mesh triangles sent to be drawn, summed over cameras
  int particles = 0;                                    ///< particle billboards drawn
  int trails = 0;                                       ///< trail ribbons drawn
  int canvasSprites = 0, canvasTexts = 0, canvasImages = 0;
  int canvasMeshes = 0;  ///< mesh parts standing on the interface (models under a canvas)
};

}  // namespace fr
