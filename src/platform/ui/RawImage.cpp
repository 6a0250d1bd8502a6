/*
 * Fits a pixel picture into its scaled box and hands the painter that rectangle's corners.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/CanvasImage.h"
#include "platform/render/CanvasPainter.h"

namespace fr {

CanvasRect RawImage::DrawRect(Vec2 centre, Vec2 scale) const {
  Vec2 box = size * scale;
  // The divisions below need positive sizes; otherwise the whole box is kept.
  if (preserveAspect && texture && texture->width() > 0 && texture->height() > 0 && box.x > 0 && box.y > 0) {
    const float picture = float(texture->width()) / float(texture->height());
    // A 400 × 400 box and a 200 × 100 texture: 1 > 2 fails, so height becomes 400 / 2 = 200.
    if (box.x / box.y > picture)
      box.x = box.y * picture;  // a box wider than the picture: bars left and right
    else
      box.y = box.x / picture;
  }
  return {centre.x - box.x / 2, centre.y - box.y / 2, box.x, box.y};
}

void RawImage::Paint(CanvasPainter& painter, Vec2 centre, Vec2 scale) const {
  if (!texture || texture->width() == 0 || color.a <= 0) return;
  painter.DrawImage(texture, CornersOf(DrawRect(centre, scale)), color);
}

}  // namespace fr
