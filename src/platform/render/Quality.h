#pragma once
#include <string_view>

namespace fr {

/// What one quality level turns on. Low-memory phones get level 0.
struct QualityLevel {
  std::string_view name;
  int antiAliasingSamples;  ///< multisample count of the scene image: 0 (off), 2 or 4
  float particleDensity;    ///< share of each effect's live particles that is drawn, 0..1
  bool perPixelFog;         ///< fog computed per pixel (true) or per vertex (cheaper, coarser)
};

/// The engine's quality levels 0 (low), 1 (medium), 2 (high):
///   0 "Low":    no anti-aliasing, half the particles drawn, fog per vertex;
///   1 "Medium": 2× multisampling, three quarters of the particles, fog per pixel;
///   2 "High":   4× multisampling, every particle, fog per pixel.
/// The renderer reads the level every frame, so a change shows on the next frame. The scene
/// look picks the level from Graphics::MemorySizeMB(). Default: 1.
class Quality {
 public:
  static constexpr int kLevelCount = 3;
  /// Selects level `level`, clamped to 0..2.
  static void SetLevel(int level);
  static int GetLevel();
  /// The settings of the selected level.
  static const QualityLevel& Current();
  /// The settings of level `level` (clamped).
  static const QualityLevel& Level(int level);
};

}  // namespace fr
