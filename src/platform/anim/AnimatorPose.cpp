// The animator's pose: the clips' tracks bound to the objects they move, the properties a state
// takes over from the objects and gives back when it lets go, sampling a state's clips and the
// cross-fade blend written onto positions, rotations, scales, active flags and alpha.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace fr {
namespace {

constexpr uint16_t Bit(AnimProperty p) { return uint16_t(1u << int(p)); }
constexpr uint16_t kPositionBits =
    Bit(AnimProperty::PositionX) | Bit(AnimProperty::PositionY) | Bit(AnimProperty::PositionZ);
constexpr uint16_t kRotationBits =
    Bit(AnimProperty::RotationX) | Bit(AnimProperty::RotationY) | Bit(AnimProperty::RotationZ);
constexpr uint16_t kScaleBits = Bit(AnimProperty::ScaleX) | Bit(AnimProperty::ScaleY) | Bit(AnimProperty::ScaleZ);
constexpr int kPos = int(AnimProperty::PositionX);
constexpr int kRot = int(AnimProperty::RotationX);
constexpr int kScale = int(AnimProperty::ScaleX);
constexpr int kActive = int(AnimProperty::Active);
constexpr int kAlpha = int(AnimProperty::Alpha);

/// Euler degrees in -180..180, so blends toward the rest pose take the short way.
float Signed(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}
}  // namespace

// --- pose -------------------------------------------------------------------------------

void Animator::ResolveBindings() {
  anyMissing_ = false;
  if (!ctrl_) return;
  for (size_t i = 0; i < bindings_.size(); ++i) {
    Binding& b = bindings_[i];
    if (b.target) continue;
    const std::string& path = ctrl_->bindingPaths[i];
    Transform* t = path.empty() ? &transform() : transform().Find(path);
    b.target = Ref<Transform>(t);
    b.borrowed = 0;
    if (!t) anyMissing_ = true;
  }
}

void Animator::Rebind() {
  ReleaseAll();
  for (auto& b : bindings_) b.target.Reset();
  ResolveBindings();
  if (ctrl_ && state_ >= 0 && isActiveAndEnabled()) ApplyPose();
}

void Animator::Handover(Binding& b, uint16_t want) {
  Transform* t = b.target.Get();
  if (!t) {
    b.borrowed = 0;
    return;
  }
  const uint16_t taken = want & ~b.borrowed;
  const uint16_t given = b.borrowed & ~want;
  if (taken) {
    for (int k = 0; k < 3; ++k) {
      if (taken & (1u << (kPos + k))) b.base[size_t(kPos + k)] = t->localPosition[k];
      if (taken & (1u << (kScale + k))) b.base[size_t(kScale + k)] = t->localScale[k];
    }
    if ((taken & kRotationBits) && !(b.borrowed & kRotationBits)) {
      b.baseRotation = t->localRotation;
      const Vec3 e = QuatToEuler(t->localRotation);
      for (int k = 0; k < 3; ++k) b.base[size_t(kRot + k)] = Signed(e[k]);
    }
    if (taken & (1u << kActive)) b.base[kActive] = t->gameObject().activeSelf() ? 1.0f : 0.0f;
    if (taken & (1u << kAlpha)) {
      b.base[kAlpha] = 1;
      b.sentAlpha = -1;
    }
  }
  if (given) {
    for (int k = 0; k < 3; ++k) {
      if (given & (1u << (kPos + k))) t->localPosition[k] = b.base[size_t(kPos + k)];
      if (given & (1u << (kScale + k))) t->localScale[k] = b.base[size_t(kScale + k)];
    }
    if ((given & kRotationBits) && !(want & kRotationBits)) t->localRotation = b.baseRotation;
    if (given & (1u << kActive)) pendingActive_.emplace_back(&t->gameObject(), b.base[kActive] > 0.5f);
    if (given & (1u << kAlpha)) t->gameObject().SendMessage("SetAlpha", b.base[kAlpha]);
  }
  b.borrowed = want;
}

void Animator::ReleaseAll() {
  for (auto& b : bindings_) Handover(b, 0);
  FlushActive();
}

void Animator::FlushActive() {
  // The animator's own object last: switching it off ends this animator's work.
  std::stable_partition(pendingActive_.begin(), pendingActive_.end(),
                        [this](const auto& p) { return p.first.Get() != &gameObject(); });
  auto pending = std::move(pendingActive_);
  pendingActive_.clear();
  for (auto& [object, on] : pending)
    if (GameObject* o = object.Get(); o && o->activeSelf() != on) o->SetActive(on);
}

void Animator::Sample(const AnimatorState& s, float stateTime, bool toSide) {
  const float local = s.clip->LocalTime(stateTime, s.loop);
  const auto& tracks = s.clip->tracks;
  for (size_t i = 0; i < tracks.size(); ++i) {
    Binding& b = bindings_[size_t(s.trackBinding[i])];
    if (!b.target) continue;
    const AnimTrack& track = tracks[i];
    const int slot = int(track.property);
    float v = track.curve.Evaluate(local);
    if (track.offset) {
      const bool multiplies = (slot >= kScale && slot < kScale + 3) || slot == kAlpha;
      v = multiplies ? b.base[size_t(slot)] * v : b.base[size_t(slot)] + v;
    }
    (toSide ? b.to : b.from)[size_t(slot)] = v;
  }
}

Quat Animator::BoneRotation(const Vec3& degrees) {
  // EulerToQuat is qy * qx * qz of angleAxis rotations. With two angles +0 those two factors
  // are exactly (1, +0, +0, +0), and multiplying by them leaves the third factor's cosine and
  // sine where they are and +0 in the other two places (the tests compare the bits over sweeps
  // of every axis). A zero or negative-zero angle takes the general form.
  const auto plusZero = [](float v) { return std::bit_cast<uint32_t>(v) == 0u; };
  const bool zx = plusZero(degrees.x), zy = plusZero(degrees.y), zz = plusZero(degrees.z);
  int axis = -1;
  if (zy && zz && degrees.x != 0)
    axis = 0;
  else if (zx && zz && degrees.y != 0)
    axis = 1;
  else if (zx && zy && degrees.z != 0)
    axis = 2;
  if (axis < 0) return EulerToQuat(degrees);
  const Vec3 r = glm::radians(degrees);
  Quat out(1, 0, 0, 0);
  switch (axis) {
    case 0:
      out = glm::angleAxis(r.x, Vec3(1, 0, 0)), out.y = 0, out.z = 0;
      break;
    case 1:
      out = glm::angleAxis(r.y, Vec3(0, 1, 0)), out.x = 0, out.z = 0;
      break;
    default:
      out = glm::angleAxis(r.z, Vec3(0, 0, 1)), out.x = 0, out.y = 0;
      break;
  }
  return out;
}

const Quat& Animator::Turned(const float* degrees, Binding::Turn& last) {
  // Compared bit for bit: equal bits give the very rotation computed last time (as floats a
  // NaN never matches itself, and -0 matches 0 though their rotations' zeros differ in sign).
  if (!last.known || std::memcmp(degrees, last.degrees.data(), sizeof(last.degrees)) != 0) {
    last.known = true;
    std::memcpy(last.degrees.data(), degrees, sizeof(last.degrees));
    last.rotation = BoneRotation(Vec3(degrees[0], degrees[1], degrees[2]));
  }
  return last.rotation;
}

void Animator::ApplyPose() {
  if (!ctrl_ || state_ < 0) return;
  poseLagging_ = false;
  const AnimatorState& dst = ctrl_->states[size_t(state_)];
  const AnimatorState* src = fromState_ >= 0 ? &ctrl_->states[size_t(fromState_)] : nullptr;
  const float w = src ? Clamp01(fadeElapsed_ / fadeDuration_) : 1.0f;

  for (size_t i = 0; i < bindings_.size(); ++i) {
    Binding& b = bindings_[i];
    const uint16_t want = uint16_t(dst.bindingMask[i] | (src ? src->bindingMask[i] : 0));
    if (want != b.borrowed || !b.target) Handover(b, want);  // the same properties kept: nothing to hand over
    b.to = b.base;
    if (src) b.from = b.base;  // read only while fading
  }
  Sample(dst, stateTime_, true);
  if (src) Sample(*src, fromTime_, false);

  for (auto& b : bindings_) {
    Transform* t = b.target.Get();
    if (!t || !b.borrowed) continue;
    std::array<float, kAnimPropertyCount> v = b.to;
    if (src)
      for (int k = 0; k < kAnimPropertyCount; ++k)
        if (k != kActive) v[size_t(k)] = b.from[size_t(k)] + (b.to[size_t(k)] - b.from[size_t(k)]) * w;
    for (int k = 0; k < 3; ++k) {
      if (b.borrowed & (1u << (kPos + k))) t->localPosition[k] = v[size_t(kPos + k)];
      if (b.borrowed & (1u << (kScale + k))) t->localScale[k] = v[size_t(kScale + k)];
    }
    if (b.borrowed & kRotationBits) {
      // Rotations blend as rotations, so a flip ending at 360 fades into 0 without unwinding.
      const Quat& to = Turned(&b.to[kRot], b.toTurn);
      t->localRotation = src ? Slerp(Turned(&b.from[kRot], b.fromTurn), to, w) : to;
    }
    if ((b.borrowed & (1u << kAlpha)) && v[kAlpha] != b.sentAlpha) {
      b.sentAlpha = v[kAlpha];
      t->gameObject().SendMessage("SetAlpha", v[kAlpha]);
    }
    if (b.borrowed & (1u << kActive)) pendingActive_.emplace_back(&t->gameObject(), v[kActive] > 0.5f);
  }
  FlushActive();
}

}  // namespace fr
