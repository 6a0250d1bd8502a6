#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenArgs.h"

namespace fr {

class Engine;
class GameObject;

/// The pose or value a tween drives.
enum class TweenProperty {
  position,    ///< local or world position (TweenArgs::isLocal)
  scale,       ///< local scale
  rotation,    ///< local or world Euler angles, degrees
  punchScale,  ///< local scale shaken about its value at the start; `to` is the punch amount
  value,       ///< a float handed to `onValue`; from.x → to.x
};

/// One tween as the operations of `Tween` describe it to the system.
struct TweenTrack {
  TweenProperty property = TweenProperty::value;
  TweenAxes to;                        ///< end value; empty axes keep the value found when it begins
  std::optional<Vec3> from;            ///< start value; empty: the object's value when it begins
  std::function<void(float)> onValue;  ///< value tweens: the eased value of each update
};

/// Runs every tween of an engine once per frame, after the Updates, delayed calls and routines
/// (EngineSystem::OnTweens). Created on demand by the first tween (TweenSystem::Of).
///
/// Rules every tween follows:
/// - Its first update after being started (same frame when started before the tween pass)
///   counts no time: a tween with no delay applies its start value at once, and a tween of t
///   seconds reaches its end t seconds later.
/// - The delay is counted on the tween's own clock (scaled, or unscaled with ignoreTimeScale).
///   "To" tweens take their start value when the delay is over; the "From" operations set the
///   start pose at once (Tween::MoveFrom, ScaleFrom).
/// - The last update lands exactly on the end value (a value tween hands over exactly `to`);
///   onComplete follows it. Loop restarts from the start value; ping-pong runs back and forth
///   forever, one swing per `time`. Looping tweens never complete; they run until stopped.
/// - When a tween begins it ends any running tween of the same property on the same object
///   (a second move-to replaces the first; a punch replacing a punch keeps the first one's
///   resting scale). A punch begun during a scale tween that does not loop (a control's
///   entrance) ends that tween too and rests on its end scale. Value tweens never replace
///   each other.
/// - A tween whose object is switched off (in the hierarchy) freezes where it is, delay
///   included, and carries on when the object is switched on again, as the interface's
///   entrance animations expect (they remove old tweens themselves on activation).
/// - A tween whose object is destroyed ends silently: no further updates, no onComplete.
/// - Stopping leaves the object where it is and calls nothing.
class TweenSystem final : public EngineSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;

  /// The tween system of `engine`, created on first use.
  static TweenSystem& Of(Engine& engine);

  /// Starts a tween of `target`; returns its id.
  TweenId Start(GameObject& target, TweenTrack track, TweenArgs args);
  /// Ends every tween of `target` (and of the objects below it with `includeChildren`).
  void Stop(GameObject& target, bool includeChildren = false);
  /// Ends one tween; false when it had already ended.
  bool Stop(TweenId id);
  /// True while the tween runs (also while delayed or frozen with its object).
  bool IsRunning(TweenId id) const;
  /// Running tweens of `target` (below it too with `includeChildren`).
  int Count(const GameObject& target, bool includeChildren = false) const;
  /// Running tweens in all.
  int Count() const;

  void OnTweens() override;

 private:
  struct Entry;
  void Advance(Entry& e, float dt);
  void Begin(Entry& e, GameObject& go);
  void Apply(Entry& e, GameObject& go, float progress);
  void Kill(Entry& e);
  void Compact();
  static bool Targets(const Entry& e, const GameObject& target, bool includeChildren);

  std::vector<std::unique_ptr<Entry>> entries_;
  TweenId nextId_ = 1;
  int passDepth_ = 0;  // > 0 while OnTweens runs: stopped tweens are only marked then
  bool needsCompact_ = false;
};

}  // namespace fr
