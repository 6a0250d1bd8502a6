#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/CanvasTypes.h"

namespace fr {

class CanvasImage;
class CanvasPainter;

/// A picture of the interface made of pixels rather than a named sprite: a downloaded menu-ad
/// or more-games image, the frame of a playing video. `texture` is shared with whoever fills
/// it (the loader, the video player); a new frame written into it shows at the next draw.
/// Drawn centred on its object at `size` canvas pixels, tinted by `color`; with
/// `preserveAspect` the picture keeps its own shape inside that box. Without a texture it
/// draws nothing (a tile whose picture has not arrived stays empty). Answers "SetAlpha" of
/// fades and window clips.
class RawImage : public Component {
 public:
  std::shared_ptr<const CanvasImage> texture;
  Color color{1, 1, 1, 1};
  Vec2 size{400, 400};  ///< width and height in canvas pixels, centred on the object
  bool preserveAspect = false;

  void SetAlpha(float alpha) { color.a = alpha; }

  /// Where the picture lands for an object centred at `centre` with scale `scale` (canvas
  /// pixels): the whole box, or the largest box of the picture's shape inside it.
  CanvasRect DrawRect(Vec2 centre, Vec2 scale) const;
  /// Draws the picture (nothing when it has no pixels or is fully transparent).
  void Paint(CanvasPainter& painter, Vec2 centre, Vec2 scale) const;
};

}  // namespace fr
