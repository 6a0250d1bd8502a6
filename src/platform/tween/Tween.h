#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenArgs.h"

namespace fr {

class Component;
class GameObject;

/// The object a tween works on, given as the object, a pointer or handle to it (null: the call
/// does nothing and returns 0), or one of its components (Transform included).
class TweenTarget {
 public:
  TweenTarget(GameObject& object) : object_(&object) {}
  TweenTarget(GameObject* object) : object_(object) {}
  TweenTarget(const Ref<GameObject>& object) : object_(object.Get()) {}
  TweenTarget(Component& component);
  GameObject* get() const { return object_; }

 private:
  GameObject* object_;
};

/// The game's tween operations, run by the engine's TweenSystem (see TweenSystem.h for the
/// timing rules: start value, delay, exact landing, loops, freezing with the object, ending
/// with its destruction). Each returns the tween's id (0 when the target is null).
///
///   Tween::Stop(title);
///   Tween::ScaleFrom(title, {.x = 0, .y = 0}, {.time = 0.5f, .ease = Ease::spring, .isLocal = true});
///   Tween::ScaleTo(playBtn, Vec3(1.1f, 1.1f, 1), {.time = 0.5f, .ease = Ease::linear,
///                  .isLocal = true, .loop = LoopType::pingPong});
///   Tween::ValueTo(*this, health, target, [self = Ref<Handler>(this)](float v) {
///     if (self) self->SetHealth(v); }, {.time = 5, .delay = 2, .ease = Ease::linear});
///
/// Pass whole vectors as Vec3(...) and single axes as TweenAxes{.y = ...}.
class Tween {
 public:
  /// Moves to `position` (world, or local with isLocal), from where the object is when the
  /// delay is over.
  static TweenId MoveTo(TweenTarget target, const TweenAxes& position, const TweenArgs& args = {});
  static TweenId MoveTo(TweenTarget target, const Vec3& position, const TweenArgs& args = {}) {
    return MoveTo(target, TweenAxes::All(position), args);
  }
  /// Puts the object at `position` now and moves it back to where it was.
  static TweenId MoveFrom(TweenTarget target, const TweenAxes& position, const TweenArgs& args = {});
  static TweenId MoveFrom(TweenTarget target, const Vec3& position, const TweenArgs& args = {}) {
    return MoveFrom(target, TweenAxes::All(position), args);
  }

  /// Scales (local scale) to `scale`, from the scale when the delay is over.
  static TweenId ScaleTo(TweenTarget target, const TweenAxes& scale, const TweenArgs& args = {});
  static TweenId ScaleTo(TweenTarget target, const Vec3& scale, const TweenArgs& args = {}) {
    return ScaleTo(target, TweenAxes::All(scale), args);
  }
  /// Sets the local scale to `scale` now and grows or shrinks it back to its present value.
  static TweenId ScaleFrom(TweenTarget target, const TweenAxes& scale, const TweenArgs& args = {});
  static TweenId ScaleFrom(TweenTarget target, const Vec3& scale, const TweenArgs& args = {}) {
    return ScaleFrom(target, TweenAxes::All(scale), args);
  }
  /// Flying pictures: scale 0 now, growing back to the object's own scale.
  static TweenId ScaleFromZero(TweenTarget target, const TweenArgs& args = {});

  /// Turns to Euler angles `degrees` (applied z, x, y; world, or local with isLocal). An axis
  /// less than half a turn away takes the short way; one further loses a full turn on the way
  /// (720 from 0 spins once). The tween ends exactly on the rotation of `degrees`.
  static TweenId RotateTo(TweenTarget target, const TweenAxes& degrees, const TweenArgs& args = {});
  static TweenId RotateTo(TweenTarget target, const Vec3& degrees, const TweenArgs& args = {}) {
    return RotateTo(target, TweenAxes::All(degrees), args);
  }

  /// Shakes the local scale about its value at the start by up to about `amount` per axis
  /// (a decaying wobble), ending exactly on that value. The ease is not used.
  static TweenId PunchScale(TweenTarget target, const Vec3& amount, const TweenArgs& args = {});

  /// Tweens a number from `from` to `to`, handing each update's value to `onValue`; the last
  /// update hands over exactly `to`. The tween belongs to `target`: it freezes and ends with it.
  static TweenId ValueTo(TweenTarget target, float from, float to, std::function<void(float)> onValue,
                         const TweenArgs& args = {});
  /// The same, calling operation `operation` (float argument) on the target's components.
  static TweenId ValueTo(TweenTarget target, float from, float to, std::string operation, const TweenArgs& args = {});

  /// Image fade: tweens alpha from `fromAlpha` to `alpha` (0 transparent .. 1 opaque), sending
  /// "SetAlpha" with each value to the object's components (its image answers it).
  static TweenId FadeTo(TweenTarget target, float alpha, const TweenArgs& args = {}, float fromAlpha = 1);

  /// Ends every tween of the object (and of the objects below it with `includeChildren`),
  /// leaving it where it is. Does nothing when no tween ever ran.
  static void Stop(TweenTarget target, bool includeChildren = false);
  /// Ends one tween; false when it had already ended.
  static bool Stop(TweenId id);
  /// True while the tween runs (also while delayed or frozen with its object).
  static bool IsRunning(TweenId id);
  /// Running tweens of the object (and below it with `includeChildren`).
  static int Count(TweenTarget target, bool includeChildren = false);
};

}  // namespace fr
