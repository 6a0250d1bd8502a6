#pragma once
#include <cstdint>
#include <vector>

namespace fr {

/// A picture the interface draws (a downloaded menu-ad image, a video frame): RGBA pixels,
/// 8 bits per channel, top row first. The GL backend uploads it the first time it is drawn
/// and again after each Replace; the picture is shared by handle (std::shared_ptr).
class CanvasImage {
 public:
  CanvasImage() = default;
  CanvasImage(int width, int height, std::vector<uint8_t> rgba);

  /// Swaps in new pixels (a new video frame); `rgba` holds width × height × 4 bytes.
  void Replace(int width, int height, std::vector<uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return rgba_; }
  /// Grows with every Replace, so a backend can tell its copy is stale.
  uint64_t version() const { return version_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> rgba_;
  uint64_t version_ = 1;
};

}  // namespace fr
