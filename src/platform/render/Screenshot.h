#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fr {

class RenderBackend;

/// PNG pictures of what the window shows (--frames, --screenshot, tests).
class Screenshot {
 public:
  /// Writes `rgba` (width × height × 4 bytes, top row first) as a PNG file, making its folder.
  /// False with the reason in `error` when it cannot.
  static bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
                       std::string* error = nullptr);
  /// Reads the backend's last frame and writes it (GL: call before the buffers are swapped).
  static bool Capture(RenderBackend& backend, const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace fr
