#pragma once

namespace fr {

/// The device's graphics facts the game asks about.
class Graphics {
 public:
  /// Graphics memory in megabytes: what the GL driver reports on the desktop
  /// (GL_NVX_gpu_memory_info or GL_ATI_meminfo), 2048 when it tells nothing, and whatever
  /// SetMemorySizeMB gave in headless runs and tests (default 2048).
  static int MemorySizeMB();
  /// Sets the reported graphics memory (the GL backend with what the driver says; tests).
  static void SetMemorySizeMB(int megabytes);
};

}  // namespace fr
