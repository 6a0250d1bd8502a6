#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace fr {

/// The stable identifier of a parameter name (32-bit FNV-1a). Animator::StringToHash gives the
/// same value; callers compute it once and keep it.
constexpr int AnimParameterHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

enum class AnimParameterType { Bool, Int, Float, Trigger };

/// The parameter kind's word in content and in error messages ("bool", "int", ...).
const char* AnimParameterTypeName(AnimParameterType t);

/// A named input of a state machine with its starting value.
struct AnimatorParameter {
  std::string name;
  int id = 0;  ///< AnimParameterHash(name)
  AnimParameterType type = AnimParameterType::Bool;
  bool defaultBool = false;
  int defaultInt = 0;
  float defaultFloat = 0;
};

/// One test on a parameter. `If` is "bool true" or "trigger set", `IfNot` "bool false";
/// the comparisons take `threshold` (ints compare exactly).
struct AnimatorCondition {
  enum class Mode { If, IfNot, Equals, NotEquals, Greater, Less };
  int parameter = 0;  ///< index into AnimatorController::parameters
  Mode mode = Mode::If;
  float threshold = 0;
};

/// A move to another state when every condition holds and, with an exit time, once the state
/// has played that far (normalised: 1 = the clip's end, 0.5 = half way).
struct AnimatorTransition {
  int to = 0;  ///< index into AnimatorController::states
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  /// Cross-fade in seconds of animation time; 0 switches at once.
  float duration = 0;
  /// Any-state transitions only: may restart the state it leads to while it plays.
  bool canTransitionToSelf = false;
};

/// A state: the clip it plays, how fast, whether it loops, and its outgoing transitions.
struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  ///< never null (an empty clip for empty states)
  float speed = 1;
  bool loop = false;
  int speedParameter = -1;  ///< float parameter multiplying `speed`, or -1
  /// False: any-state transitions never leave this state (a death pose that a late trigger
  /// must not undo); its own transitions still apply.
  bool interruptible = true;
  std::vector<AnimatorTransition> transitions;
  std::vector<int> trackBinding;      ///< per clip track: index into bindingPaths
  std::vector<uint16_t> bindingMask;  ///< per binding path: the properties this state animates
};

/// An animation state machine as content describes it: parameters, states, transitions.
/// Shared, immutable once loaded; each Animator keeps its own parameter values and state.
class AnimatorController {
 public:
  std::string name;
  std::string file;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;  ///< tried first, in order, from every state
  int defaultState = 0;
  /// Plays on the real-time clock (interface windows that must move while the game is paused).
  bool unscaledTime = false;
  /// Every child path some clip animates; Animators resolve each once.
  std::vector<std::string> bindingPaths;

  /// Index of the parameter with this id / name, or -1.
  int FindParameter(int id) const;
  int FindParameter(std::string_view parameterName) const;
  /// Index of the state with this name, or -1.
  int FindState(std::string_view stateName) const;

  /// Reads a controller object (format in docs/animation.md). Clips named by the states are
  /// loaded from content/anim/clips/. Throws one ContentError naming the file, the object path
  /// ("states/Run", "anyState[2]", "parameters/Jump") and the field.
  static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& j, std::string controllerName,
                                                            const std::string& file);
  /// The controller `content/anim/<name>.controller.json`, read on first use and cached.
  /// Throws ContentError when it is missing or malformed; nothing is cached then.
  static std::shared_ptr<const AnimatorController> Load(std::string_view controllerName);
  static std::string FilePath(std::string_view controllerName);
  /// True when the controller's file exists (does not read it).
  static bool Exists(std::string_view controllerName);
  /// Forgets every cached controller and clip (tests that rewrite files).
  static void ClearCache();

  /// Once-only warning bookkeeping for parameters asked for by id but missing here.
  bool FirstWarning(int id) const;

 private:
  mutable std::vector<int> warned_;
};

}  // namespace fr
