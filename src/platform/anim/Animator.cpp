#include "platform/anim/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace fr {
namespace {

constexpr uint16_t Bit(AnimProperty p) { return uint16_t(1u << int(p)); }
constexpr uint16_t kPositionBits = Bit(AnimProperty::PositionX) | Bit(AnimProperty::PositionY) | Bit(AnimProperty::PositionZ);
constexpr uint16_t kRotationBits = Bit(AnimProperty::RotationX) | Bit(AnimProperty::RotationY) | Bit(AnimProperty::RotationZ);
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

const char* KindName(AnimParameterType t) {
  switch (t) {
    case AnimParameterType::Bool: return "bool";
    case AnimParameterType::Int: return "int";
    case AnimParameterType::Float: return "float";
    case AnimParameterType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

// --- controller -------------------------------------------------------------------------

bool Animator::SetController(std::string_view controllerName) {
  if (controllerName.empty()) return SetController(std::shared_ptr<const AnimatorController>{});
  try {
    return SetController(AnimatorController::Load(controllerName));
  } catch (const ContentError& e) {
    Log::Error(std::string("Animator on ") + gameObject().Path() + ": " + e.what());
    return false;
  }
}

bool Animator::SetController(const AnimatorControllerAsset& asset) {
  if (asset.controller) return SetController(asset.controller);
  return SetController(std::string_view(asset.name));
}

bool Animator::SetController(std::shared_ptr<const AnimatorController> newController) {
  if (newController == ctrl_) return true;
  ReleaseAll();
  std::vector<ParamValue> values;
  if (newController) {
    values.resize(newController->parameters.size());
    for (size_t i = 0; i < values.size(); ++i) {
      const AnimatorParameter& p = newController->parameters[i];
      values[i] = {p.defaultBool, p.defaultInt, p.defaultFloat};
      if (!ctrl_) continue;
      const int old = ctrl_->FindParameter(p.name);
      if (old >= 0 && ctrl_->parameters[size_t(old)].type == p.type) values[i] = params_[size_t(old)];
    }
  }
  ctrl_ = std::move(newController);
  params_ = std::move(values);
  controller.controller = ctrl_;
  controller.name = ctrl_ ? ctrl_->name : std::string();
  bindings_.assign(ctrl_ ? ctrl_->bindingPaths.size() : 0, Binding{});
  ResolveBindings();
  state_ = -1;
  fromState_ = -1;
  ++serial_;
  if (!ctrl_) return true;
  EnterState(ctrl_->defaultState, 0, 0);
  if (isActiveAndEnabled()) ApplyPose();
  return true;
}

// --- parameters -------------------------------------------------------------------------

int Animator::Param(int id, std::string_view name, AnimParameterType kind) const {
  if (!ctrl_) {
    if (!warnedNoController_) {
      warnedNoController_ = true;
      Log::Error("Animator on " + gameObject().Path() + " has no controller; parameters are ignored");
    }
    return -1;
  }
  const int index = ctrl_->FindParameter(id);
  const std::string label = name.empty() ? "with id " + std::to_string(id) : "'" + std::string(name) + "'";
  if (index < 0) {
    if (ctrl_->FirstWarning(id))
      Log::Error("Animator on " + gameObject().Path() + ": controller '" + ctrl_->name + "' has no parameter " + label);
    return -1;
  }
  const AnimParameterType have = ctrl_->parameters[size_t(index)].type;
  const auto boolish = [](AnimParameterType t) { return t == AnimParameterType::Bool || t == AnimParameterType::Trigger; };
  if (have == kind || (boolish(have) && boolish(kind))) return index;
  if (ctrl_->FirstWarning(id))
    Log::Error("Animator on " + gameObject().Path() + ": parameter " + label + " of controller '" + ctrl_->name +
               "' is a " + KindName(have) + ", not a " + KindName(kind));
  return -1;
}

void Animator::SetBool(int id, bool value, std::string_view name) {
  if (int i = Param(id, name, AnimParameterType::Bool); i >= 0) params_[size_t(i)].b = value;
}
void Animator::SetInteger(int id, int value, std::string_view name) {
  if (int i = Param(id, name, AnimParameterType::Int); i >= 0) params_[size_t(i)].i = value;
}
void Animator::SetFloat(int id, float value, std::string_view name) {
  if (int i = Param(id, name, AnimParameterType::Float); i >= 0) params_[size_t(i)].f = value;
}
void Animator::SetTriggerValue(int id, bool value, std::string_view name) {
  if (int i = Param(id, name, AnimParameterType::Trigger); i >= 0) params_[size_t(i)].b = value;
}
bool Animator::GetBool(int id, std::string_view name) const {
  const int i = Param(id, name, AnimParameterType::Bool);
  return i >= 0 && params_[size_t(i)].b;
}
int Animator::GetInteger(int id, std::string_view name) const {
  const int i = Param(id, name, AnimParameterType::Int);
  return i >= 0 ? params_[size_t(i)].i : 0;
}
float Animator::GetFloat(int id, std::string_view name) const {
  const int i = Param(id, name, AnimParameterType::Float);
  return i >= 0 ? params_[size_t(i)].f : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const { return ctrl_ && ctrl_->FindParameter(name) >= 0; }
bool Animator::HasParameter(int id) const { return ctrl_ && ctrl_->FindParameter(id) >= 0; }

// --- states -----------------------------------------------------------------------------

bool Animator::Play(std::string_view stateName, float normalizedTime) {
  const int index = ctrl_ ? ctrl_->FindState(stateName) : -1;
  if (index < 0) {
    Log::Error("Animator on " + gameObject().Path() + ": no state '" + std::string(stateName) + "' to play");
    return false;
  }
  EnterState(index, 0, std::max(normalizedTime, 0.0f));
  if (isActiveAndEnabled()) ApplyPose();
  return true;
}

std::string_view Animator::GetCurrentStateName() const {
  if (!ctrl_ || state_ < 0) return {};
  return ctrl_->states[size_t(state_)].name;
}

float Animator::GetNormalizedTime() const {
  if (!ctrl_ || state_ < 0) return 0;
  return stateTime_ / ctrl_->states[size_t(state_)].clip->length;
}

void Animator::EnterState(int index, float duration, float normalizedTime) {
  if (duration > 0 && state_ >= 0) {
    fromState_ = state_;
    fromTime_ = stateTime_;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
  } else {
    fromState_ = -1;
  }
  state_ = index;
  stateTime_ = normalizedTime * ctrl_->states[size_t(index)].clip->length;
  fresh_ = true;
  ++serial_;
  if (anyMissing_) ResolveBindings();
}

float Animator::StateRate(const AnimatorState& s) const {
  float rate = s.speed;
  if (s.speedParameter >= 0) rate *= std::max(params_[size_t(s.speedParameter)].f, 0.0f);
  return rate;
}

// --- frame ------------------------------------------------------------------------------

void Animator::Awake() {
  if (!ctrl_ && (controller.controller || !controller.name.empty())) SetController(AnimatorControllerAsset(controller));
}

void Animator::OnEnable() {
  const bool again = enabledBefore_;
  enabledBefore_ = true;
  if (!ctrl_) return;
  if (again) {
    // Switched on again: start over from the default state, as a page or label that is
    // re-shown replays its entrance. Values of bools, ints and floats are kept.
    for (size_t i = 0; i < params_.size(); ++i)
      if (ctrl_->parameters[i].type == AnimParameterType::Trigger) params_[i].b = false;
    EnterState(ctrl_->defaultState, 0, 0);
  }
  ResolveBindings();
  ApplyPose();
}

void Animator::Update() {
  if (!ctrl_ || state_ < 0) return;
  const float clock = (ctrl_->unscaledTime || unscaledTime) ? Time::unscaledDeltaTime : Time::deltaTime;
  const float dt = clock * std::max(speed, 0.0f);
  if (dt <= 0) return;  // speed 0 or a stopped clock: state and pose hold
  Advance(dt);
}

void Animator::Advance(float dt) {
  const AnimatorController& ctrl = *ctrl_;
  const uint32_t serial = serial_;
  if (fromState_ >= 0) {
    fromTime_ += dt * StateRate(ctrl.states[size_t(fromState_)]);
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) fromState_ = -1;
  }
  const AnimatorState& s = ctrl.states[size_t(state_)];
  const float before = stateTime_;
  stateTime_ += dt * StateRate(s);
  const bool fresh = fresh_;
  fresh_ = false;
  if (!s.clip->events.empty()) {
    // An event may replace the controller: hold it while they run. Past the check below the
    // controller is the one held by ctrl_ again (a replacement changes the serial).
    const std::shared_ptr<const AnimatorController> keep = ctrl_;
    FireEvents(s, before, stateTime_, fresh, serial);
    if (serial != serial_ || !isActiveAndEnabled()) return;  // an event changed state or switched us off
  }

  const float length = s.clip->length;
  if (const AnimatorTransition* t = PickTransition(s, before / length, stateTime_ / length)) {
    for (const auto& c : t->conditions)
      if (ctrl.parameters[size_t(c.parameter)].type == AnimParameterType::Trigger) params_[size_t(c.parameter)].b = false;
    EnterState(t->to, t->duration, 0);
  }
  ApplyPose();
}

void Animator::FireEvents(const AnimatorState& s, float from, float to, bool fresh, uint32_t serial) {
  const AnimationClip& clip = *s.clip;
  if (clip.events.empty() || to < from) return;
  const auto due = [&](float at) { return (at > from || (fresh && at >= from)) && at <= to; };
  const auto fire = [&](const AnimEvent& e) {
    if (!gameObject().SendMessage(e.function, e.arg) &&
        std::find(silentEvents_.begin(), silentEvents_.end(), e.function) == silentEvents_.end()) {
      silentEvents_.push_back(e.function);
      Log::Error("Animator on " + gameObject().Path() + ": no component answers the clip event '" + e.function +
                 "' of clip '" + clip.name + "'");
    }
    return serial == serial_ && isActiveAndEnabled();
  };
  if (!s.loop) {
    for (const auto& e : clip.events)
      if (due(e.time) && !fire(e)) return;
    return;
  }
  const float length = clip.length;
  double firstLoop = std::floor(double(from) / length);
  const double lastLoop = std::floor(double(to) / length);
  firstLoop = std::max(firstLoop, lastLoop - 4);  // a very long step fires each event a few times, not thousands
  for (double k = firstLoop; k <= lastLoop; ++k)
    for (const auto& e : clip.events)
      if (due(float(k * length + e.time)) && !fire(e)) return;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const ParamValue& v = params_[size_t(c.parameter)];
    const bool isInt = ctrl_->parameters[size_t(c.parameter)].type == AnimParameterType::Int;
    const float number = isInt ? float(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::If: ok = v.b; break;
      case AnimatorCondition::Mode::IfNot: ok = !v.b; break;
      case AnimatorCondition::Mode::Equals: ok = v.i == int(c.threshold); break;
      case AnimatorCondition::Mode::NotEquals: ok = v.i != int(c.threshold); break;
      case AnimatorCondition::Mode::Greater: ok = number > c.threshold; break;
      case AnimatorCondition::Mode::Less: ok = number < c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

const AnimatorTransition* Animator::PickTransition(const AnimatorState& s, float prevNorm, float curNorm) const {
  if (s.interruptible)
    for (const auto& t : ctrl_->anyState) {
      if (t.to == state_ && !t.canTransitionToSelf) continue;
      if (ConditionsHold(t)) return &t;
    }
  for (const auto& t : s.transitions) {
    if (t.hasExitTime) {
      bool reached;
      if (s.loop && t.exitTime < 1) {
        // Looping: the exit point comes round once per loop; the transition may only go then.
        reached = t.exitTime <= 0 || std::floor(curNorm - t.exitTime) > std::floor(prevNorm - t.exitTime);
      } else {
        reached = curNorm >= t.exitTime;
      }
      if (!reached) continue;
    }
    if (ConditionsHold(t)) return &t;
  }
  return nullptr;
}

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
  if (zy && zz && degrees.x != 0) axis = 0;
  else if (zx && zz && degrees.y != 0) axis = 1;
  else if (zx && zy && degrees.z != 0) axis = 2;
  if (axis < 0) return EulerToQuat(degrees);
  const Vec3 r = glm::radians(degrees);
  Quat out(1, 0, 0, 0);
  switch (axis) {
    case 0: out = glm::angleAxis(r.x, Vec3(1, 0, 0)), out.y = 0, out.z = 0; break;
    case 1: out = glm::angleAxis(r.y, Vec3(0, 1, 0)), out.x = 0, out.z = 0; break;
    default: out = glm::angleAxis(r.z, Vec3(0, 0, 1)), out.x = 0, out.y = 0; break;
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
