#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

namespace fr {

/// The one seeded source of randomness. Every draw of the game comes from here so that a run
/// with the same seed and input repeats exactly (xoshiro128** generator).
class Random {
 public:
  static void InitState(uint64_t seed);
  /// Uniform float in [0, 1).
  static float Value();
  /// Uniform integer in min..max, both ends included (max < min swaps them).
  static int Range(int min, int max);
  /// Uniform float in [min, max].
  static float Range(float min, float max);
  /// Uniform point inside the unit ball (uniform in volume).
  static glm::vec3 InsideUnitSphere();
  static uint32_t NextU32();
};

}  // namespace fr
