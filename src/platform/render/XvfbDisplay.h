#pragma once
#include <string>

namespace fr {

/// A private X server with no screen (Xvfb) for tests, benchmarks and scripted screenshots:
/// it starts Xvfb on a display number the server picks itself (-displayfd), points this
/// process's DISPLAY at it with software GL (LIBGL_ALWAYS_SOFTWARE=1, SDL on X11), and stops
/// the server again when destroyed, putting the environment back.
class XvfbDisplay {
 public:
  XvfbDisplay() = default;
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  /// True when an Xvfb program is on the PATH.
  static bool Installed();
  /// Starts a server whose screen is `width` × `height` × 24 bits. False with the reason.
  bool Start(int width = 1080, int height = 1920, std::string* error = nullptr);
  void Stop();
  /// ":N" while running, else empty.
  const std::string& display() const { return display_; }

 private:
  int pid_ = -1;
  std::string display_;
  struct SavedVar {
    std::string name, value;
    bool was = false;
  };
  SavedVar saved_[4];
};

}  // namespace fr
