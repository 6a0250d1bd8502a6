#pragma once
// A fixture with a real window under Xvfb: one X server per test suite (skipped when Xvfb is not
// installed), a window with an engine drawing into it through GL, and the frame read back so a
// test can look at pixels. Link WindowLeakSuppressions.cpp into the test program too.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/CanvasViewport.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/render/XvfbDisplay.h"

namespace fr::test {

struct Rgb {
  int r, g, b;
};

/// Keeps the libraries the window loaded in memory until the process ends, so a leak report
/// can still name them (SDL and Mesa unload them when the window closes).
inline void PinWindowLibraries() {
  for (const char* lib : {"libX11.so.6", "libX11-xcb.so.1", "libxcb.so.1", "libGL.so.1", "libGLX.so.0",
                          "libGLX_mesa.so.0", "libGLdispatch.so.0", "libglapi.so.0", "swrast_dri.so",
                          "libgallium_dri.so", "libLLVM-15.so.1", "libdbus-1.so.3"})
    dlopen(lib, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

class XvfbWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!XvfbDisplay::Installed()) return;
    server_ = new XvfbDisplay();
    if (!server_->Start(1080, 1920, &serverError_)) {
      delete server_;
      server_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_NE(server_, nullptr) << serverError_;
  }
  void TearDown() override {
    engine_.reset();  // the GL backend goes while its context is still there
    window_.Close();
    Quality::SetLevel(1);
    RenderSettings::Reset();
  }
  /// True when SetUp skipped the test or failed, so a fixture's own SetUp stops too.
  bool NotSetUp() const { return IsSkipped() || HasFatalFailure(); }

  /// Opens the window and an engine drawing into it with GL.
  void Open(int width = 540, int height = 960) {
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.vsync = false;
    std::string error;
    // Now and then the X server refuses the connection of a window opened right after the last
    // one closed ("x11 not available"); a moment later it takes it.
    bool opened = window_.Open(o, &error);
    for (int retry = 0; !opened && retry < 5; ++retry) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      opened = window_.Open(o, &error);
    }
    ASSERT_TRUE(opened) << error;
    PinWindowLibraries();
    engine_ = std::make_unique<Engine>();
    auto gl = std::make_unique<GlRenderBackend>(window_);
    gl_ = gl.get();
    ASSERT_TRUE(gl_->ok()) << "GL programs did not build";
    PinWindowLibraries();
    renderer_ = &Renderer::Install(*engine_, std::move(gl));
  }
  /// Draws one frame and reads it back.
  void Frame() {
    engine_->RunFrames(1);
    ASSERT_TRUE(gl_->ReadPixels(pixels_, width_, height_));
    ASSERT_EQ(pixels_.size(), size_t(width_) * size_t(height_) * 4);
  }
  /// The pixel at window position (x, y), origin bottom-left.
  Rgb At(int x, int y) const {
    const size_t i = (size_t(height_ - 1 - y) * size_t(width_) + size_t(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  /// The window pixel at a point of the interface canvas.
  Rgb AtCanvas(Vec2 p) const {
    const Vec2 s = CanvasViewport::Fit(width_, height_).ToScreen(p);
    return At(int(s.x), int(s.y));
  }
  /// Pixels in a canvas rectangle (centre, size) that pass `test`.
  template <class F>
  int Count(Vec2 centre, Vec2 size, F test) const {
    const CanvasViewport fit = CanvasViewport::Fit(width_, height_);
    const Vec2 lo = fit.ToScreen(centre - size / 2.0f), hi = fit.ToScreen(centre + size / 2.0f);
    int n = 0;
    for (int y = std::max(0, int(lo.y)); y < std::min(height_, int(hi.y)); ++y)
      for (int x = std::max(0, int(lo.x)); x < std::min(width_, int(hi.x)); ++x) n += test(At(x, y));
    return n;
  }
  /// With FLOCK_RENDER_SHOTS=DIR, keeps the frame as DIR/name.png for a person to look at.
  void Keep(const std::string& name) {
    if (const char* dir = std::getenv("FLOCK_RENDER_SHOTS"))
      Screenshot::Capture(*gl_, std::filesystem::path(dir) / (name + ".png"));
  }

  static inline XvfbDisplay* server_ = nullptr;
  static inline std::string serverError_;
  Window window_;
  std::unique_ptr<Engine> engine_;
  GlRenderBackend* gl_ = nullptr;
  Renderer* renderer_ = nullptr;
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace fr::test
