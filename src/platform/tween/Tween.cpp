/*
 * Turns each tween request into a TweenTrack and hands it to the running engine's TweenSystem,
 * which does the work on each frame. Operations that start a tween all end in StartTrack; the From
 * variants first put the object in its start pose, so that it shows before the first update.
 * Stopping and querying look the system up without creating it.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenSystem.h"

namespace fr {

TweenTarget::TweenTarget(Component& component) : object_(&component.gameObject()) {}

namespace {

// Returns 0 for a null target or with no engine running. Real ids count up from 1, so 0 can't be
// mistaken for a tween.
TweenId StartTrack(TweenTarget target, TweenTrack track, const TweenArgs& args) {
  GameObject* go = target.get();
  if (!go) return 0;
  Engine* engine = Engine::Current();
  if (!engine) {
    Log::Error("tween started with no engine running");
    return 0;
  }
  return TweenSystem::Of(*engine).Start(*go, std::move(track), args);
}

// Leaves `from` empty, which makes the system read the start value when the delay is over; callers
// with a fixed start fill it in afterwards.
TweenTrack Track(TweenProperty property, const TweenAxes& to) {
  TweenTrack t;
  t.property = property;
  t.to = to;
  return t;
}

}  // namespace

TweenId Tween::MoveTo(TweenTarget target, const TweenAxes& position, const TweenArgs& args) {
  return StartTrack(target, Track(TweenProperty::position, position), args);
}

TweenId Tween::MoveFrom(TweenTarget target, const TweenAxes& position, const TweenArgs& args) {
  GameObject* go = target.get();
  if (!go) return 0;
  Transform& t = go->transform();
  // Must be read before the pose is overwritten below, since it is the end of the tween. With the
  // object at (5, 2, 0), a `position` of {.y = 10} places it at (5, 10, 0) and moves it back to
  // (5, 2, 0).
  const Vec3 home = args.isLocal ? t.localPosition : t.position();
  const Vec3 start = position.Over(home);
  if (args.isLocal)
    t.localPosition = start;
  else
    t.SetPosition(start);
  TweenTrack track = Track(TweenProperty::position, TweenAxes::All(home));
  // Fixes the start, so a pose changed during the delay doesn't shift it.
  track.from = start;
  return StartTrack(target, std::move(track), args);
}

TweenId Tween::ScaleTo(TweenTarget target, const TweenAxes& scale, const TweenArgs& args) {
  return StartTrack(target, Track(TweenProperty::scale, scale), args);
}

TweenId Tween::ScaleFrom(TweenTarget target, const TweenAxes& scale, const TweenArgs& args) {
  GameObject* go = target.get();
  if (!go) return 0;
  Transform& t = go->transform();
  const Vec3 home = t.localScale;
  const Vec3 start = scale.Over(home);
  t.localScale = start;
  TweenTrack track = Track(TweenProperty::scale, TweenAxes::All(home));
  track.from = start;
  return StartTrack(target, std::move(track), args);
}

TweenId Tween::ScaleFromZero(TweenTarget target, const TweenArgs& args) { return ScaleFrom(target, Vec3(0), args); }

TweenId Tween::RotateTo(TweenTarget target, const TweenAxes& degrees, const TweenArgs& args) {
  return StartTrack(target, Track(TweenProperty::rotation, degrees), args);
}

// `amount` travels as the end value, but the system adds it to the resting scale, weighted by the
// punch curve.
TweenId Tween::PunchScale(TweenTarget target, const Vec3& amount, const TweenArgs& args) {
  return StartTrack(target, Track(TweenProperty::punchScale, TweenAxes::All(amount)), args);
}

TweenId Tween::ValueTo(TweenTarget target, float from, float to, std::function<void(float)> onValue,
                       const TweenArgs& args) {
  // Only x carries the number; the empty y and z stay at the 0 given in `from`.
  TweenTrack track = Track(TweenProperty::value, TweenAxes{.x = to});
  track.from = Vec3(from, 0, 0);
  track.onValue = std::move(onValue);
  return StartTrack(target, std::move(track), args);
}

TweenId Tween::ValueTo(TweenTarget target, float from, float to, std::string operation, const TweenArgs& args) {
  // The callback outlives this call, so it holds a Ref and looks the object up again for each
  // value.
  Ref<GameObject> receiver = target.get();
  return ValueTo(
      target, from, to,
      [receiver, op = std::move(operation)](float v) {
        if (GameObject* g = receiver.Get()) g->SendMessage(op, v);
      },
      args);
}

// The start is `fromAlpha`, never the image's present alpha: a fade in needs `alpha` 1 and
// `fromAlpha` 0.
TweenId Tween::FadeTo(TweenTarget target, float alpha, const TweenArgs& args, float fromAlpha) {
  return ValueTo(target, fromAlpha, alpha, std::string("SetAlpha"), args);
}

void Tween::Stop(TweenTarget target, bool includeChildren) {
  GameObject* go = target.get();
  Engine* engine = Engine::Current();
  if (!go || !engine) return;
  // Stopping never creates the system: objects torn down with no tween ever run stay cheap.
  if (auto* s = engine->GetSystem<TweenSystem>()) s->Stop(*go, includeChildren);
}

// Also false when no engine runs or no tween has created the system yet.
bool Tween::Stop(TweenId id) {
  Engine* engine = Engine::Current();
  auto* s = engine ? engine->GetSystem<TweenSystem>() : nullptr;
  return s && s->Stop(id);
}

bool Tween::IsRunning(TweenId id) {
  Engine* engine = Engine::Current();
  auto* s = engine ? engine->GetSystem<TweenSystem>() : nullptr;
  return s && s->IsRunning(id);
}

int Tween::Count(TweenTarget target, bool includeChildren) {
  GameObject* go = target.get();
  Engine* engine = Engine::Current();
  auto* s = engine ? engine->GetSystem<TweenSystem>() : nullptr;
  return go && s ? s->Count(*go, includeChildren) : 0;
}

}  // namespace fr
