#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace fr {

struct RenderFrame;

/// Size of the surface a backend draws into, in pixels.
struct SurfaceSize {
  int width = 1080, height = 1920;
};

/// What turns a RenderFrame into pixels: the GL backend in the window, the null backend in
/// tests and headless runs (it draws nothing and counts what it would draw).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Draws one frame (into the window's back buffer for GL).
  virtual void Render(const RenderFrame& frame) = 0;
  /// Draw calls the last Render made (or would have made).
  virtual int DrawCallsLastFrame() const = 0;
  virtual SurfaceSize Surface() const = 0;
  /// The last frame's pixels, RGBA, top row first; false when the backend has none.
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    (void)rgba, (void)width, (void)height;
    return false;
  }
  virtual std::string_view Name() const = 0;
};

}  // namespace fr
