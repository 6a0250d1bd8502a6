#pragma once
// Vector maths shared by the engine and the game: glm types plus the few helpers whose exact
// definitions the game relies on (Euler order, lerp clamping, smooth-damp, look-at).
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fr {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// RGBA colour, components 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

/// a + b held within int's range: a count or balance stops at the end of the range instead of
/// wrapping round to the other end.
constexpr int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  if (sum > 2147483647LL) return 2147483647;
  if (sum < -2147483647LL - 1) return -2147483647 - 1;
  return static_cast<int>(sum);
}
/// a − b held within int's range.
constexpr int SaturatingSub(int a, int b) {
  const long long diff = static_cast<long long>(a) - b;
  if (diff > 2147483647LL) return 2147483647;
  if (diff < -2147483647LL - 1) return -2147483647 - 1;
  return static_cast<int>(diff);
}

/// Two vectors count as equal within 0.00001 per component.
constexpr float kVectorEpsilon = 0.00001f;
bool ApproxEqual(const Vec3& a, const Vec3& b, float eps = kVectorEpsilon);

/// a + (b − a) × t, t clamped to 0..1.
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Color Lerp(const Color& a, const Color& b, float t);
/// Moves `current` toward `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);

/// Critically damped spring toward `target`; `velocity` carries between calls. A smoothing time
/// of 0 lands on the target at once.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);

/// Rotation from Euler angles in degrees, applied z first, then x, then y.
Quat EulerToQuat(const Vec3& degrees);
/// Euler angles in degrees (each 0..360) that EulerToQuat turns back into `q`.
Vec3 QuatToEuler(const Quat& q);
/// Rotation that turns +z toward `forward` with `up` as the up hint.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
/// Spherical interpolation, t clamped to 0..1.
Quat Slerp(const Quat& a, const Quat& b, float t);
/// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);

float Clamp01(float v);

}  // namespace fr
