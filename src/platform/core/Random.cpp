/*
 * Holds one process-wide generator state, from which NextU32 produces the raw draws behind the
 * other helpers. Each draw advances that state, so adding or reordering calls changes the results
 * that follow.
 */
#include "platform/core/Random.h"

#include <cmath>
#include <utility>

namespace fr {
namespace {
struct RandomState {
  uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x7F4A7C15u};
};
RandomState& State() {
  static RandomState r;
  return r;
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) {
  RandomState& r = State();
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  r.s[0] = uint32_t(a);
  r.s[1] = uint32_t(a >> 32);
  r.s[2] = uint32_t(b);
  r.s[3] = uint32_t(b >> 32);
  // An all-zero state would yield 0 on every draw.
  if ((r.s[0] | r.s[1] | r.s[2] | r.s[3]) == 0) r.s[0] = 1;
}

uint32_t Random::NextU32() {
  uint32_t* s = State().s;
  const uint32_t result = Rotl(s[1] * 5, 7) * 9;
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

// A float holds 24 bits exactly, so the largest result is 16777215/16777216, just below 1.
float Random::Value() { return float(NextU32() >> 8) * (1.0f / 16777216.0f); }

int Random::Range(int min, int max) {
  if (max < min) std::swap(min, max);
  // 64 bits are needed because the full int range spans 2^32 values.
  const uint64_t span = uint64_t(int64_t(max) - int64_t(min)) + 1;
  return int(int64_t(min) + int64_t(NextU32() % span));
}

float Random::Range(float min, float max) {
  // Dividing by 16777215 lets t reach 1.
  const float t = float(NextU32() >> 8) * (1.0f / 16777215.0f);
  return min + (max - min) * t;
}

glm::vec3 Random::InsideUnitSphere() {
  // Rejected points each cost three more draws.
  for (;;) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

}  // namespace fr
