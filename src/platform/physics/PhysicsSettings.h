#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/ContentError.h"
#include "platform/core/Math.h"

namespace fr {

/// The project's physics settings: the names of the 32 layers, which layer pairs collide, and
/// the gravity new worlds start with. Read from content/physics.json; the engine's built-in
/// layers (Default 0, TransparentFX 1, Ignore Raycast 2, Water 4, UI 5) exist even without it.
class PhysicsSettings {
 public:
  static constexpr int kLayerCount = 32;

  /// Layer names by index; unnamed layers are empty.
  std::array<std::string, kLayerCount> layerNames;
  /// Row i, bit j set: layers i and j collide (and meet in triggers). Kept symmetric.
  std::array<uint32_t, kLayerCount> collisionMatrix;
  /// Metres per second squared; (0, -9.81, 0) by default.
  Vec3 gravity{0, -9.81f, 0};

  /// Only the built-in layers, every pair colliding.
  PhysicsSettings();

  /// Index of the named layer, or -1.
  int NameToLayer(std::string_view name) const;
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);

  /// Reads a settings file; throws ContentError naming the file and the field on bad content.
  static PhysicsSettings Load(const std::filesystem::path& file);
  /// The settings of this run: content/physics.json, read on first use. A missing or bad file
  /// is logged and the built-in settings are used, so the game still runs.
  static const PhysicsSettings& Current();
  /// Replaces the settings of this run (tests, tools). Worlds created later use them.
  static void SetCurrent(PhysicsSettings settings);
  /// Why the settings file of this run did not load (it was logged once then); null when it
  /// loaded or was never read. A content name that only that file could have given (an unknown
  /// layer) is told by this one cause, not as a second error.
  static const ContentError* LoadFailure();
};

}  // namespace fr
