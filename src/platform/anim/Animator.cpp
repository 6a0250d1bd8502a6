// The animator's state machine: the controller it plays, its parameters, entering states and
// cross-fades, the frame's advance with clip events and transitions. How the current state's
// clips are written onto the bound objects (the pose) is in AnimatorPose.cpp.
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace fr {
// --- controller -------------------------------------------------------------------------

bool Animator::SetController(std::string_view controllerName) {
  // The typed null pointer picks the shared_ptr overload, so an empty name takes the controller
  // away instead of trying to load a file.
  if (controllerName.empty()) return SetController(std::shared_ptr<const AnimatorController>{});
  try {
    return SetController(AnimatorController::Load(controllerName));
  } catch (const ContentError& e) {
    // Loading fails before anything on this animator has changed, so the controller and state it
    // had go on playing.
    Log::Error(std::string("Animator on ") + gameObject().Path() + ": " + e.what());
    return false;
  }
}

// A controller already held by the asset wins over its name, so one built in code plays without a
// file behind it.
bool Animator::SetController(const AnimatorControllerAsset& asset) {
  if (asset.controller) return SetController(asset.controller);
  return SetController(std::string_view(asset.name));
}

// Setting the controller that already plays returns early and does not restart it. Otherwise the
// new parameter values are worked out while `ctrl_` and `params_` still describe the old
// controller, then both are swapped, the bindings rebuilt and the default state entered without a
// fade.
bool Animator::SetController(std::shared_ptr<const AnimatorController> newController) {
  if (newController == ctrl_) return true;
  // Must come before `bindings_` is reassigned below, because the bindings hold the values
  // borrowed from the objects.
  ReleaseAll();
  std::vector<ParamValue> values;
  if (newController) {
    values.resize(newController->parameters.size());
    for (size_t i = 0; i < values.size(); ++i) {
      const AnimatorParameter& p = newController->parameters[i];
      values[i] = {p.defaultBool, p.defaultInt, p.defaultFloat};
      if (!ctrl_) continue;
      const int old = ctrl_->FindParameter(p.name);
      // The kinds must match exactly here: a bool and a trigger of the same name do not pass their
      // value on, though Param lets one stand in for the other. A trigger still set carries over
      // set.
      if (old >= 0 && ctrl_->parameters[size_t(old)].type == p.type) values[i] = params_[size_t(old)];
    }
  }
  ctrl_ = std::move(newController);
  params_ = std::move(values);
  controller.controller = ctrl_;
  controller.name = ctrl_ ? ctrl_->name : std::string();
  // Binding i belongs to `bindingPaths[i]`; the states' `trackBinding` and `bindingMask` use the
  // same index.
  bindings_.assign(ctrl_ ? ctrl_->bindingPaths.size() : 0, Binding{});
  onlyBelowTransforms_ = ctrl_ != nullptr;
  if (ctrl_) {
    // The bits of Active (9) and Alpha (10), in the one-bit-per-property layout of `bindingMask`.
    // A single track on either, or on the animator's own object (empty path), rules out skipping
    // the pose.
    constexpr uint16_t kBeyondPicture = uint16_t((1u << int(AnimProperty::Active)) | (1u << int(AnimProperty::Alpha)));
    for (const std::string& path : ctrl_->bindingPaths)
      if (path.empty()) onlyBelowTransforms_ = false;
    for (const AnimatorState& s : ctrl_->states)
      for (uint16_t mask : s.bindingMask)
        if (mask & kBeyondPicture) onlyBelowTransforms_ = false;
  }
  ResolveBindings();
  // With no controller `state_` stays -1, which is what Update and the getters test. The serial
  // moves even then, so a FireEvents loop whose handler removed the controller stops.
  state_ = -1;
  fromState_ = -1;
  ++serial_;
  if (!ctrl_) return true;
  EnterState(ctrl_->defaultState, 0, 0);
  // A disabled animator is left unposed here; OnEnable poses it.
  if (isActiveAndEnabled()) ApplyPose();
  return true;
}

// --- parameters -------------------------------------------------------------------------

int Animator::Param(int id, std::string_view name, AnimParameterType kind) const {
  // Every setter and getter passes through here, so the index they use on `params_` is in range:
  // `params_` is sized from the controller's own parameter list.
  if (!ctrl_) {
    if (!warnedNoController_) {
      warnedNoController_ = true;
      Log::Error("Animator on " + gameObject().Path() + " has no controller; parameters are ignored");
    }
    return -1;
  }
  const int index = ctrl_->FindParameter(id);
  // The name for a warning, made only when one is written (the runners set their flags by id
  // several times a step).
  const auto label = [&] { return name.empty() ? "with id " + std::to_string(id) : "'" + std::string(name) + "'"; };
  if (index < 0) {
    if (ctrl_->FirstWarning(id))
      Log::Error("Animator on " + gameObject().Path() + ": controller '" + ctrl_->name + "' has no parameter " +
                 label());
    return -1;
  }
  const AnimParameterType have = ctrl_->parameters[size_t(index)].type;
  const auto boolish = [](AnimParameterType t) {
    return t == AnimParameterType::Bool || t == AnimParameterType::Trigger;
  };
  if (have == kind || (boolish(have) && boolish(kind))) return index;
  // The record of warnings lives in the controller, so animators sharing it report a parameter
  // once between them, and an unknown id and a wrong kind count as the same warning.
  if (ctrl_->FirstWarning(id))
    Log::Error("Animator on " + gameObject().Path() + ": parameter " + label() + " of controller '" + ctrl_->name +
               "' is a " + AnimParameterTypeName(have) + ", not a " + AnimParameterTypeName(kind));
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
  // Without a controller the call fails the same way as for an unknown state name.
  const int index = ctrl_ ? ctrl_->FindState(stateName) : -1;
  if (index < 0) {
    Log::Error("Animator on " + gameObject().Path() + ": no state '" + std::string(stateName) + "' to play");
    return false;
  }
  // Negative start times become 0; values above 1 are kept, so 2.25 starts a looping clip in its
  // third loop.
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

// Makes `index` the current state. With a duration the state being left becomes the fading-out
// side and keeps its time; if a fade was already running, its older source is dropped, as only one
// outgoing state is kept.
void Animator::EnterState(int index, float duration, float normalizedTime) {
  if (duration > 0 && state_ >= 0) {
    fromState_ = state_;
    // Has to be saved before `stateTime_` is overwritten below.
    fromTime_ = stateTime_;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
  } else {
    fromState_ = -1;
  }
  state_ = index;
  // State time is kept in seconds: 0.5 into a 2 second clip gives 1.
  stateTime_ = normalizedTime * ctrl_->states[size_t(index)].clip->length;
  fresh_ = true;
  ++serial_;
  // Children may have appeared since the last lookup, so paths that were missing get another try
  // on each state entry.
  if (anyMissing_) ResolveBindings();
}

// A negative speed parameter counts as 0, so it halts the state rather than running it backwards.
// Speed 1.5 with a parameter of 2 gives a rate of 3.
float Animator::StateRate(const AnimatorState& s) const {
  float rate = s.speed;
  if (s.speedParameter >= 0) rate *= std::max(params_[size_t(s.speedParameter)].f, 0.0f);
  return rate;
}

// --- frame ------------------------------------------------------------------------------

void Animator::Awake() {
  // A controller set by code before Awake is kept. The asset is passed as a copy because
  // SetController writes to the `controller` member while it works.
  if (!ctrl_ && (controller.controller || !controller.name.empty())) SetController(AnimatorControllerAsset(controller));
}

// The first enable keeps whatever state SetController or Play has already chosen; only later ones
// restart.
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
  if (dt <= 0) {
    // Speed 0 or a stopped clock: the state holds, and so does the pose, unless a renderer
    // arrived since the bones were last written.
    if (poseLagging_ && Engine::Get().framesDrawn()) ApplyPose();
    return;
  }
  Advance(dt);
}

// One step in a fixed order: the fade, the state's time, its events, then at most one transition,
// then the pose. Events come before transitions so that those in the last stretch of a state still
// fire.
void Animator::Advance(float dt) {
  const AnimatorController& ctrl = *ctrl_;
  const uint32_t serial = serial_;
  if (fromState_ >= 0) {
    // The outgoing state runs on at its own rate, but the fade is measured in `dt` alone: state
    // speeds do not change it, while the animator's `speed` does, so a 0.2 second fade at speed 2
    // takes 0.1 seconds of the clock.
    fromTime_ += dt * StateRate(ctrl.states[size_t(fromState_)]);
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) fromState_ = -1;
  }
  const AnimatorState& s = ctrl.states[size_t(state_)];
  const float before = stateTime_;
  stateTime_ += dt * StateRate(s);
  const bool fresh = fresh_;
  // Cleared before the events run, because a handler that enters a state sets it again for that
  // state.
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
    // Only the triggers tested by the transition taken are used up; others stay set for a later
    // step. This must precede EnterState only in the sense that both belong to the same choice of
    // transition.
    for (const auto& c : t->conditions)
      if (ctrl.parameters[size_t(c.parameter)].type == AnimParameterType::Trigger)
        params_[size_t(c.parameter)].b = false;
    EnterState(t->to, t->duration, 0);
  }
  if (poseOnlyWhenDrawn && onlyBelowTransforms_ && !Engine::Get().framesDrawn()) {
    poseLagging_ = true;  // nothing reads these bones while no frame is drawn
    return;
  }
  ApplyPose();
}

// Fires the events in the span after `from` up to and including `to`, so an event on the border of
// two steps fires once. A fresh state includes `from` too, or an event at time 0 would be missed.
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
    // False ends the loops in this method, since the state or controller that the remaining events
    // belong to may no longer be playing.
    return serial == serial_ && isActiveAndEnabled();
  };
  if (!s.loop) {
    for (const auto& e : clip.events)
      if (due(e.time) && !fire(e)) return;
    return;
  }
  // State time is not wrapped, so each loop's events are shifted by whole lengths. With length 1,
  // a step from 0.9 to 1.1 covers loops 0 and 1: an event at 0.95 is due in the first and one at
  // 0.05, shifted to 1.05, in the second.
  const float length = clip.length;
  double firstLoop = std::floor(double(from) / length);
  const double lastLoop = std::floor(double(to) / length);
  firstLoop = std::max(firstLoop, lastLoop - 4);  // a very long step fires each event a few times, not thousands
  for (double k = firstLoop; k <= lastLoop; ++k)
    for (const auto& e : clip.events)
      if (due(float(k * length + e.time)) && !fire(e)) return;
}

// All conditions must hold. An empty list passes, which is how a transition with only an exit time
// is taken.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const ParamValue& v = params_[size_t(c.parameter)];
    const bool isInt = ctrl_->parameters[size_t(c.parameter)].type == AnimParameterType::Int;
    const float number = isInt ? float(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::If:
        ok = v.b;
        break;
      case AnimatorCondition::Mode::IfNot:
        ok = !v.b;
        break;
      case AnimatorCondition::Mode::Equals:
        ok = v.i == int(c.threshold);
        break;
      case AnimatorCondition::Mode::NotEquals:
        ok = v.i != int(c.threshold);
        break;
      case AnimatorCondition::Mode::Greater:
        ok = number > c.threshold;
        break;
      case AnimatorCondition::Mode::Less:
        ok = number < c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// The first match in list order wins, with any-state transitions ahead of the state's own.
// `interruptible` bars only the any-state ones.
const AnimatorTransition* Animator::PickTransition(const AnimatorState& s, float prevNorm, float curNorm) const {
  if (s.interruptible)
    for (const auto& t : ctrl_->anyState) {
      if (t.to == state_ && !t.canTransitionToSelf) continue;
      if (ConditionsHold(t)) return &t;
    }
  for (const auto& t : s.transitions) {
    if (t.hasExitTime) {
      bool reached;
      // For exit time 0.75, a step from 1.7 to 1.8 takes the floor from 0 to 1 and counts as
      // reached. If the conditions fail on that step, the next chance is at 2.75.
      if (s.loop && t.exitTime < 1) {
        // Looping: the exit point comes round once per loop; the transition may only go then.
        reached = t.exitTime <= 0 || std::floor(curNorm - t.exitTime) > std::floor(prevNorm - t.exitTime);
      } else {
        // Once passed, this stays true, so the transition can wait here for its conditions. On a
        // looping state an exit time of 2 means any moment after two full loops.
        reached = curNorm >= t.exitTime;
      }
      if (!reached) continue;
    }
    if (ConditionsHold(t)) return &t;
  }
  return nullptr;
}

}  // namespace fr
