#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace fr {

namespace {
// Slack for sums of frame times: sixty frames of 1/60 s make one second, not 0.99999994.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

struct TweenSystem::Entry {
  TweenId id = 0;
  Ref<GameObject> target;
  TweenTrack track;
  TweenArgs args;
  Vec3 from{0}, to{0};           // resolved when the tween begins
  Quat endRotation{1, 0, 0, 0};  // rotation tweens: the exact orientation to land on
  float delayLeft = 0;
  float elapsed = 0;
  bool fresh = true;     // not yet seen by a tween pass
  bool begun = false;    // delay over, start value taken
  bool reverse = false;  // ping-pong: on the way back
  bool dead = false;
};

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Of(Engine& engine) {
  if (auto* s = engine.GetSystem<TweenSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<TweenSystem>());
}

TweenId TweenSystem::Start(GameObject& target, TweenTrack track, TweenArgs args) {
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->target = &target;
  e->track = std::move(track);
  e->args = std::move(args);
  e->delayLeft = std::max(0.0f, e->args.delay);
  const TweenId id = e->id;
  entries_.push_back(std::move(e));
  return id;
}

bool TweenSystem::Targets(const Entry& e, const GameObject& target, bool includeChildren) {
  const GameObject* g = e.target.Get();
  if (!g) return false;
  if (g == &target) return true;
  if (!includeChildren) return false;
  for (const GameObject* p = g->parent(); p; p = p->parent())
    if (p == &target) return true;
  return false;
}

void TweenSystem::Stop(GameObject& target, bool includeChildren) {
  for (auto& e : entries_)
    if (!e->dead && Targets(*e, target, includeChildren)) Kill(*e);
  if (needsCompact_ && passDepth_ == 0) Compact();
}

bool TweenSystem::Stop(TweenId id) {
  bool found = false;
  for (auto& e : entries_)
    if (e->id == id && !e->dead) {
      Kill(*e);
      found = true;
      break;
    }
  if (needsCompact_ && passDepth_ == 0) Compact();
  return found;
}

bool TweenSystem::IsRunning(TweenId id) const {
  for (const auto& e : entries_)
    if (e->id == id) return !e->dead && e->target.Get();
  return false;
}

int TweenSystem::Count(const GameObject& target, bool includeChildren) const {
  int n = 0;
  for (const auto& e : entries_)
    if (!e->dead && Targets(*e, target, includeChildren)) ++n;
  return n;
}

int TweenSystem::Count() const {
  int n = 0;
  for (const auto& e : entries_)
    if (!e->dead && e->target.Get()) ++n;
  return n;
}

void TweenSystem::Kill(Entry& e) {
  // Only marked: the entry may be the one whose callback is running. Dead entries are freed
  // after the pass, or at once by Stop outside a pass.
  e.dead = true;
  needsCompact_ = true;
}

void TweenSystem::Compact() {
  needsCompact_ = false;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

void TweenSystem::OnTweens() {
  ++passDepth_;
  // By index: callbacks may start tweens, which join this pass with no time counted.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.dead) continue;
    GameObject* go = e.target.Get();
    if (!go) {
      Kill(e);
      continue;
    }
    if (!go->activeInHierarchy()) continue;  // frozen with its object
    const float dt = e.fresh ? 0.0f : (e.args.ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime);
    e.fresh = false;
    Advance(e, dt);
  }
  --passDepth_;
  if (needsCompact_ && passDepth_ == 0) Compact();
}

void TweenSystem::Advance(Entry& e, float dt) {
  if (!e.begun) {
    e.delayLeft -= dt;
    if (e.delayLeft > kTimeSlack) return;
    dt = std::max(0.0f, -e.delayLeft);  // time left over after the delay counts toward the tween
    Begin(e, *e.target);
    if (e.dead) return;
    if (!e.target) return Kill(e);
  }

  const float time = std::max(0.0f, e.args.time);
  e.elapsed += dt;
  const bool finished = e.elapsed + kTimeSlack >= time;
  const float p = finished ? 1.0f : e.elapsed / time;
  Apply(e, *e.target, e.reverse ? 1 - p : p);
  if (e.dead) return;
  if (!e.target) return Kill(e);
  if (e.args.onUpdate) {
    e.args.onUpdate();
    if (e.dead) return;
    if (!e.target) return Kill(e);
  }
  if (!finished) return;

  if (e.args.loop == LoopType::none) {
    Kill(e);
    if (e.args.onComplete) e.args.onComplete();
    return;
  }
  if (e.args.loop == LoopType::pingPong) e.reverse = !e.reverse;
  float rest = std::max(0.0f, e.elapsed - time);
  if (time > 0) rest = std::fmod(rest, time);
  e.elapsed = rest;
}

namespace {

Vec3 ReadPose(TweenProperty property, bool isLocal, const Transform& t) {
  switch (property) {
    case TweenProperty::position:
      return isLocal ? t.localPosition : t.position();
    case TweenProperty::scale:
    case TweenProperty::punchScale:
      return t.localScale;
    case TweenProperty::rotation:
      return isLocal ? t.localEulerAngles() : t.eulerAngles();
    case TweenProperty::value:
      break;
  }
  return Vec3(0);
}

// Shortest way round for an angle less than half a turn away; a target more than half a turn
// away loses one full turn, so 0 → 720 still spins once and 290 → 0 turns +70.
float RotationPathEnd(float from, float to) {
  float d = to - from;
  if (d > 180)
    d -= 360;
  else if (d < -180)
    d += 360;
  return from + d;
}

}  // namespace

void TweenSystem::Begin(Entry& e, GameObject& go) {
  e.begun = true;
  const TweenProperty property = e.track.property;
  std::optional<Vec3> restingScale;  // of a punch cut short: the new punch keeps it
  if (property != TweenProperty::value)
    for (auto& other : entries_)
      if (other.get() != &e && !other->dead && other->begun && other->target == &go) {
        if (other->track.property == property) {
          if (property == TweenProperty::punchScale) restingScale = other->from;
          Kill(*other);
        } else if (property == TweenProperty::punchScale && other->track.property == TweenProperty::scale &&
                   other->args.loop == LoopType::none) {
          // A control pressed while it grows in (or shrinks away) wobbles about where that
          // scale tween was taking it, which the punch takes over: it would otherwise settle
          // back on the momentary scale of the press and stay small.
          restingScale = other->to;
          Kill(*other);
        }
      }

  const Vec3 current = ReadPose(property, e.args.isLocal, go.transform());
  switch (property) {
    case TweenProperty::value:
      e.from = e.track.from.value_or(Vec3(0));
      e.to = e.track.to.Over(e.from);
      break;
    case TweenProperty::punchScale:
      // The scale it shakes about and returns to. A button pressed again mid-wobble keeps its
      // resting scale instead of settling on the wobble's momentary one.
      e.from = restingScale.value_or(current);
      e.to = e.track.to.Over(Vec3(0));  // the punch amount
      break;
    case TweenProperty::rotation: {
      e.from = e.track.from.value_or(current);
      const Vec3 target = e.track.to.Over(current);
      e.endRotation = EulerToQuat(target);
      e.to = {RotationPathEnd(e.from.x, target.x), RotationPathEnd(e.from.y, target.y),
              RotationPathEnd(e.from.z, target.z)};
      break;
    }
    default:
      e.from = e.track.from.value_or(current);
      e.to = e.track.to.Over(current);
      break;
  }
  if (e.args.onStart) e.args.onStart();
}

void TweenSystem::Apply(Entry& e, GameObject& go, float progress) {
  const Ease ease = e.args.ease;
  auto eased = [&](const Vec3& a, const Vec3& b) {
    return Vec3(EvaluateEase(ease, a.x, b.x, progress), EvaluateEase(ease, a.y, b.y, progress),
                EvaluateEase(ease, a.z, b.z, progress));
  };
  Transform& t = go.transform();
  switch (e.track.property) {
    case TweenProperty::position: {
      const Vec3 v = eased(e.from, e.to);
      if (e.args.isLocal)
        t.localPosition = v;
      else
        t.SetPosition(v);
      break;
    }
    case TweenProperty::scale:
      t.localScale = eased(e.from, e.to);
      break;
    case TweenProperty::rotation: {
      const Quat q = progress >= 1 ? e.endRotation : EulerToQuat(eased(e.from, e.to));
      if (e.args.isLocal)
        t.localRotation = q;
      else
        t.SetRotation(q);
      break;
    }
    case TweenProperty::punchScale:
      t.localScale = e.from + e.to * EaseCurve(Ease::punch, progress);
      break;
    case TweenProperty::value:
      if (e.track.onValue) e.track.onValue(EvaluateEase(ease, e.from.x, e.to.x, progress));
      break;
  }
}

}  // namespace fr
