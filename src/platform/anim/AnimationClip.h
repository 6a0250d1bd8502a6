#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Operation.h"

namespace fr {

/// What a track animates on its target object. Rotation tracks are Euler degrees, applied in
/// the engine's z, x, y order; `Active` switches the object on above 0.5; `Alpha` is sent to
/// the object as the operation "SetAlpha" (float 0..1), so interface pictures can fade without
/// the animation code knowing about them.
enum class AnimProperty : uint8_t {
  PositionX,
  PositionY,
  PositionZ,
  RotationX,
  RotationY,
  RotationZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  Active,
  Alpha,
};
inline constexpr int kAnimPropertyCount = 11;

/// One animated value: the object at `path` below the animator's object ("" = the object
/// itself, "Model/Hips/LegL" = a descendant), its property, and the curve.
struct AnimTrack {
  std::string path;
  AnimProperty property = AnimProperty::PositionX;
  /// Offset tracks add to the value the property had when the animator took it over
  /// (multiply for scale and alpha), so one clip fits objects placed or sized differently.
  bool offset = false;
  AnimationCurve curve;
};

/// A call made when clip time passes `time`: operation `function` with `arg` on every
/// component of the animator's object that has it (GameObject::SendMessage).
struct AnimEvent {
  float time = 0;
  std::string function;
  OpArg arg;
};

/// A keyframed animation: tracks on child-object properties, events, a length and a loop flag.
/// Clips are immutable once loaded and shared by every animator that plays them.
class AnimationClip {
 public:
  std::string name;
  float length = 1.0f / 60.0f;  ///< seconds; at least one frame
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;  ///< in time order (file order for equal times)

  /// Clip time for `stateTime` seconds since the state began: wrapped when looping, held at
  /// the end otherwise.
  float LocalTime(float stateTime, bool looping) const;

  /// Reads a clip object (the file format is in docs/animation.md). Errors name `file` and the
  /// object path below `objectPath` (e.g. "tracks[2]").
  static AnimationClip FromJson(const nlohmann::json& j, std::string name, const std::string& file,
                                const std::string& objectPath);
  /// The clip `content/anim/clips/<name>.clip.json`, read on first use and cached. Throws
  /// ContentError when the file is missing or malformed.
  static std::shared_ptr<const AnimationClip> Load(std::string_view name);
  /// The file a clip name stands for.
  static std::string FilePath(std::string_view name);
  /// Forgets every cached clip (tests that rewrite files).
  static void ClearCache();

  /// Parses a property name from content ("localPosition.x", "localEulerAngles.z", "active",
  /// ...); vector names ("localScale") give their x property and `components` = 3.
  static bool ParseProperty(std::string_view text, AnimProperty& first, int& components);
};

}  // namespace fr
