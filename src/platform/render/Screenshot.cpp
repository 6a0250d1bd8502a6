/*
 * Turns the pixels a backend hands back into a PNG file; Capture reads them and passes them to
 * WritePng, which checks and writes.
 */
#include "platform/render/Screenshot.h"

// Kept private to this file, so another user of stb_image_write cannot clash with it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/render/RenderBackend.h"

namespace fr {

bool Screenshot::WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
                          std::string* error) {
  // The signs are tested first, as a negative size would turn huge in size_t. A 2 × 3 picture
  // needs exactly 24 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
    if (error) *error = "the picture's size does not match its pixels";
    return false;
  }
  std::error_code ec;
  // With the error code passed, a folder that cannot be made does not throw; the write below then
  // fails and reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

bool Screenshot::Capture(RenderBackend& backend, const std::filesystem::path& file, std::string* error) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!backend.ReadPixels(rgba, w, h)) {
    if (error) *error = "the " + std::string(backend.Name()) + " renderer has no pixels to read";
    return false;
  }
  return WritePng(file, w, h, rgba, error);
}

}  // namespace fr
