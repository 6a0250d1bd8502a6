/*
 * Holds a picture's pixels and counts their replacements, turning a buffer of the wrong size into
 * an empty picture.
 */
#include "platform/render/CanvasImage.h"

#include "platform/core/Log.h"

namespace fr {

CanvasImage::CanvasImage(int width, int height, std::vector<uint8_t> rgba) { Replace(width, height, std::move(rgba)); }

void CanvasImage::Replace(int width, int height, std::vector<uint8_t> rgba) {
  if (width < 0 || height < 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
    Log::Error("CanvasImage: " + std::to_string(rgba.size()) + " bytes do not make a " + std::to_string(width) + " x " +
               std::to_string(height) + " RGBA picture; it stays empty");
    width = height = 0;
    rgba.clear();
  }
  width_ = width;
  height_ = height;
  rgba_ = std::move(rgba);
  // Rises for a rejected buffer too, so a backend also notices that the picture became empty.
  ++version_;
}

}  // namespace fr
