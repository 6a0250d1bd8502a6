#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorControllerAsset.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fr {

/// Plays an animation state machine on its object: keeps the parameter values, advances the
/// current state's clip each frame by Time::deltaTime × `speed` (real time for controllers
/// marked unscaled), fires the clip's events, follows transitions, and poses the child objects
/// the clips name. A property is "borrowed" while the current state animates it and given back
/// (restored to its value from before) once no state animates it, so clips never leave limbs
/// or windows stuck and never touch what they do not animate. Paths missing from the object's
/// tree are skipped. Content names the controller: {"type": "Animator", "controller": "Runner"}.
class Animator final : public Component {
 public:
  /// The controller content names; SetController keeps it current, so copies take the same.
  AnimatorControllerAsset controller;
  /// Playback rate: 1 normal, 1.2 for running crowds, 0 holds the pose and the state.
  float speed = 1;
  /// Plays on the real-time clock whatever the controller says (menus shown while paused).
  bool unscaledTime = false;
  /// The pose is only ever seen, never read: a runner's or the giant's figure, whose bones carry
  /// meshes and hand trails but no collider, ray origin or anything the game reads back. While
  /// the engine draws no frames (Engine::framesDrawn: headless play, the 65-level run) such an
  /// animator still advances its state, times, transitions and clip events but writes no bone;
  /// the first frame drawn after that poses the figure at once. Honoured only for controllers
  /// that move objects below the animator's own and only their positions, turns and scales
  /// (active flags and alpha have effects beyond the picture).
  bool poseOnlyWhenDrawn = false;

  /// Stable identifier of a parameter name; compute once and keep it.
  static constexpr int StringToHash(std::string_view name) { return AnimParameterHash(name); }

  /// Replaces the state machine; the state becomes the new controller's default state.
  /// Parameters the new one shares (same name and kind) keep their values, the rest take the
  /// new defaults. The name form loads content/anim/<name>.controller.json on first use and
  /// returns false (logging the content error) when it cannot.
  bool SetController(std::string_view controllerName);
  bool SetController(std::shared_ptr<const AnimatorController> newController);
  bool SetController(const AnimatorControllerAsset& asset);
  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return ctrl_; }

  // Parameters, by name or by StringToHash id. An unknown name or a wrong kind logs once per
  // controller and parameter and is otherwise ignored; getters then return false / 0.
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
  void SetBool(int id, bool value) { SetBool(id, value, {}); }
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
  void SetInteger(int id, int value) { SetInteger(id, value, {}); }
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
  void SetFloat(int id, float value) { SetFloat(id, value, {}); }
  /// Sets a trigger: it stays set until a transition that tests it is taken.
  void SetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), true, name); }
  void SetTrigger(int id) { SetTriggerValue(id, true, {}); }
  void ResetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), false, name); }
  void ResetTrigger(int id) { SetTriggerValue(id, false, {}); }
  /// Bool value, or whether a trigger is set.
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
  bool GetBool(int id) const { return GetBool(id, {}); }
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name), name); }
  int GetInteger(int id) const { return GetInteger(id, {}); }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
  float GetFloat(int id) const { return GetFloat(id, {}); }
  bool HasParameter(std::string_view name) const;
  bool HasParameter(int id) const;

  /// Jumps to a state at once (no cross-fade), `normalizedTime` into its clip.
  bool Play(std::string_view stateName, float normalizedTime = 0);
  /// Name of the state playing (the destination while cross-fading); "" without a controller.
  /// The view stays valid while this controller is loaded (cached controllers always are).
  std::string_view GetCurrentStateName() const;
  bool IsInState(std::string_view stateName) const { return GetCurrentStateName() == stateName; }
  /// Time in the current state in clip lengths: 0.5 half way, 1 at the end, 2.25 in the third
  /// loop of a looping clip.
  float GetNormalizedTime() const;
  bool IsInTransition() const { return fromState_ >= 0; }
  /// True while the bones lag the state because nothing was drawn (see `poseOnlyWhenDrawn`).
  bool poseLagging() const { return poseLagging_; }
  /// Looks the clips' child paths up again (after children were added or replaced).
  void Rebind();

  /// The rotation of Euler `degrees`, bit for bit what EulerToQuat gives. A bone turned about
  /// one axis only (the other two angles +0, as most clip bones are) costs one sine and cosine
  /// here where the general form takes three and two rotation products.
  static Quat BoneRotation(const Vec3& degrees);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  struct ParamValue {
    bool b = false;
    int i = 0;
    float f = 0;
  };
  /// One child object the clips animate and the values borrowed from it.
  struct Binding {
    Ref<Transform> target;
    uint16_t borrowed = 0;                         // bit per AnimProperty
    std::array<float, kAnimPropertyCount> base{};  // values from before the borrow (Euler for rotation)
    std::array<float, kAnimPropertyCount> to{};    // destination state's values this frame
    std::array<float, kAnimPropertyCount> from{};  // fading-out state's values this frame
    Quat baseRotation{1, 0, 0, 0};
    float sentAlpha = -1;
    // The last Euler angles turned into a rotation on each side, with the rotation: a bone
    // whose angles hold still from one frame to the next skips the trigonometry.
    struct Turn {
      bool known = false;
      std::array<float, 3> degrees{};
      Quat rotation{1, 0, 0, 0};
    };
    Turn toTurn, fromTurn;
  };
  /// `EulerToQuat` of the angles at `degrees`, reusing the last rotation when the angles' bits
  /// equal the last ones.
  static const Quat& Turned(const float* degrees, Binding::Turn& last);

  void SetBool(int id, bool value, std::string_view name);
  void SetInteger(int id, int value, std::string_view name);
  void SetFloat(int id, float value, std::string_view name);
  void SetTriggerValue(int id, bool value, std::string_view name);
  bool GetBool(int id, std::string_view name) const;
  int GetInteger(int id, std::string_view name) const;
  float GetFloat(int id, std::string_view name) const;
  /// Index of a parameter of kind `kind` (bool and trigger stand in for each other), or -1
  /// after a one-time warning.
  int Param(int id, std::string_view name, AnimParameterType kind) const;

  void Advance(float dt);
  void EnterState(int index, float duration, float normalizedTime);
  float StateRate(const AnimatorState& s) const;
  void FireEvents(const AnimatorState& s, float from, float to, bool fresh, uint32_t serial);
  const AnimatorTransition* PickTransition(const AnimatorState& s, float prevNorm, float curNorm) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ApplyPose();
  void Sample(const AnimatorState& s, float stateTime, bool toSide);
  void Handover(Binding& b, uint16_t want);
  void ReleaseAll();
  void FlushActive();
  void ResolveBindings();

  std::shared_ptr<const AnimatorController> ctrl_;
  std::vector<ParamValue> params_;
  std::vector<Binding> bindings_;
  std::vector<std::pair<Ref<GameObject>, bool>> pendingActive_;
  std::vector<std::string> silentEvents_;
  int state_ = -1;
  float stateTime_ = 0;
  bool fresh_ = true;  // the state has not advanced yet: events at its start time are due
  int fromState_ = -1;
  float fromTime_ = 0;
  float fadeDuration_ = 0;
  float fadeElapsed_ = 0;
  uint32_t serial_ = 0;  // changes on every state entry and controller change
  bool anyMissing_ = false;
  bool onlyBelowTransforms_ = false;  // the controller moves only positions, turns and scales below this object
  bool poseLagging_ = false;          // the state moved on since the last pose (nothing drawn)
  bool enabledBefore_ = false;
  mutable bool warnedNoController_ = false;
};

}  // namespace fr
