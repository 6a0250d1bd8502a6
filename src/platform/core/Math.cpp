/*
 * Interpolation, damping and rotation helpers that keep no state of their own; SmoothDamp's
 * velocity belongs to the caller, who passes it back on each call. Euler angles and Angle's result
 * are in degrees, converted to and from radians around the glm calls.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace fr {

bool ApproxEqual(const Vec3& a, const Vec3& b, float eps) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Color Lerp(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  // The zero test guards the division below when maxDelta is negative; otherwise the first test
  // already covers it.
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  if (smoothTime <= 0.0f) {
    velocity = 0.0f;
    return target;
  }
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x), the decay of a critically damped spring: x = 1 gives 1 / 2.715, about
  // 0.368.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float original = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the gap caps the speed of the approach. The target is then moved to match, while
  // original keeps the real goal for the overshoot check.
  change = std::clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Both sides true means a rise went past the goal; both false means a fall reached or passed it.
  // The result then snaps to the goal and velocity becomes 0.
  if ((original - current > 0.0f) == (out > original)) {
    out = original;
    velocity = deltaTime > 0 ? (out - original) / deltaTime : 0.0f;
  }
  return out;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

Quat EulerToQuat(const Vec3& deg) {
  const Vec3 r = glm::radians(deg);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  // Applied to a vector, this turns about z first, then x, then y; QuatToEuler relies on the same
  // order.
  return qy * qx * qz;
}

namespace {
float Wrap360(float d) {
  // The sign survives fmod, so -90 becomes 270. Values a hair under 360 become 0, so rounding
  // noise just below zero doesn't read as a full turn.
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}
}  // namespace

Vec3 QuatToEuler(const Quat& qIn) {
  // Inverse of qy * qx * qz: the rotation matrix's third column and second row give x and y.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // m[col][row]
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis and can't be told apart, so
    // y takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // An up vector parallel to forward gives no sideways axis, so z stands in for it; when forward
  // lies along z too, the x axis is used directly.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
  if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: x, y, z axes
  return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quat& a, const Quat& b) {
  // A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
  // rounding from pushing acos out of its domain.
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

}  // namespace fr
