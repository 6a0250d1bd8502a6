#include "play/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/input/InputInjector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "runners/BombHandler.h"
#include "runners/Box_Destroy_Handler.h"
#include "runners/GiantPlayerBlastTrigger.h"
#include "runners/Obstacles.h"
#include "runners/PingPongMove.h"
#include "runners/PlayerDestroyObj.h"
#include "runners/PlayerDieTrigger.h"
#include "runners/PlayerScript.h"
#include "runners/RollingBallHandler.h"
#include "runners/Rotator.h"

namespace fr {

namespace {
constexpr float kHazardAhead = 12;  // units ahead where hazards are weighed
constexpr float kPullAhead = 14;    // units ahead where idle runners and boost pads are sought
constexpr float kEdge = 1.8f;       // farthest the lead steers from the middle: its side rows stay off the edge volumes
constexpr float kGapProbe = 1.3f;   // units ahead where the floor is checked for a gap
constexpr float kLeadRadius = 0.45f;  // the lead's body and a margin
constexpr float kStep = 0.1f;
constexpr float kSideSpeed = 3.6f;  // units/s the lead steers sideways at full stick (a little low)
constexpr float kDepth = 1.2f;
constexpr float kCrowdLength = 4.0f;  // from the lead back to its last shown row, and a margin        // half the
                                      // stretch along the course where a hazard harms

// How far sideways from its centre each hazard harms a runner.
constexpr float kBombReach = 0.9f;      // the blast of a bomb set off beside the lead
constexpr float kEnemyReach = 0.5f;     // an enemy-coloured runner's blast volume
constexpr float kGiantReach = 0.9f;     // an enemy giant's blast volume
constexpr float kBodyReach = 0.6f;      // killing bodies and trapped crates
constexpr float kMovingMargin = 0.15f;  // beyond a moving body's reach: its thickness and a margin
constexpr float kSpikesProbe = 1.6f;    // units ahead of a spike strip's near edge where the lead jumps
}  // namespace

float Autopilot::ChooseLine(Vec3 lead, int followers, const std::vector<Mark>& marks, float previous, float edge,
                            float sideways) {
  const float crowdHalf = followers > 0 ? 0.95f : 0.3f;
  return ChooseLine(lead, followers, marks, previous, edge, sideways, -crowdHalf, crowdHalf);
}

float Autopilot::ChooseLine(Vec3 lead, int followers, const std::vector<Mark>& marks, float previous, float edge,
                            float sideways, float crowdLeft, float crowdRight) {
  // How far the crowd reaches toward hazard `hx` from its lead's way (`a` to `b`): the side
  // of the crowd that faces it.
  auto crowdHalf = [&](float hx, float a, float b) { return hx < std::min(a, b) ? -crowdLeft : crowdRight; };
  // Running the crowd's side rows through a hazard costs about a runner per follower row
  // caught, against 25 for each idle runner passed through.
  const float crowdCost = 25.0f * float(std::min(followers, 12));
  float best = previous, bestScore = -1e30f;
  for (float cand = -edge; cand <= edge + 1e-4f; cand += kStep) {
    float score = -0.4f * std::fabs(cand - previous) - 0.15f * std::fabs(cand);
    for (const Mark& m : marks) {
      const float dz = m.at.z - lead.z;
      if (m.reach > 0) {
        // Where the lead is while it passes the hazard on its way to this line (it moves
        // sideways at most `sideways` units per unit run forward): nearest to it over the
        // stretch from kDepth before to kDepth after it.
        auto xAt = [&](float run) {
          run = std::max(run, 0.0f);
          return lead.x + std::clamp(cand - lead.x, -sideways * run, sideways * run);
        };
        const float x0 = xAt(dz - kDepth), x1 = xAt(dz + kDepth);
        const bool crosses = (x0 - m.at.x) * (x1 - m.at.x) <= 0;
        const float dx = crosses ? 0.0f : std::min(std::fabs(x0 - m.at.x), std::fabs(x1 - m.at.x));
        const float nearness = std::clamp(1 - dz / kHazardAhead, 0.1f, 1.0f);
        if (dz < -kDepth) {
          // Passed by the lead, not yet by the rows behind it: they follow the lead sideways,
          // so the whole way from here to the line must keep clear of it.
          const float lo = std::min(lead.x, cand), hi = std::max(lead.x, cand);
          const float d = m.at.x < lo ? lo - m.at.x : (m.at.x > hi ? m.at.x - hi : 0.0f);
          const float half = crowdHalf(m.at.x, lo, hi);
          if (d < m.reach + half) score -= crowdCost * m.weight * (m.reach + half - d) / (m.reach + half);
          continue;
        }
        const float half = crowdHalf(m.at.x, x0, x1);
        if (dx < m.reach + kLeadRadius)
          score -= 1000 * (0.5f + 0.5f * nearness) * m.weight;  // the lead caught: the level is lost
        else if (dx < m.reach + half)
          score -= crowdCost * nearness * m.weight * (m.reach + half - dx) / (m.reach + half);
      } else {
        const float r = -m.reach;
        const float d = std::fabs(cand - m.at.x);
        const float nearness = std::clamp(1 - dz / kPullAhead, 0.1f, 1.0f);
        if (d < r) score += 25 * nearness * m.weight * (1 - 0.5f * d / r);
      }
    }
    if (score > bestScore + 1e-3f) {
      bestScore = score;
      best = cand;
    }
  }
  return best;
}

Autopilot::Mark Autopilot::KillerMark(const PlayerDestroyObj& k) {
  const Transform& t = k.transform();
  Vec3 at = t.position();
  float reach = kBodyReach;
  const auto* box = k.GetComponent<BoxCollider>();
  const Vec3 half = box ? box->size * t.lossyScale() * 0.5f : Vec3(0);
  if (k.GetComponent<Rotator>() && box) {
    reach = std::max(half.x, half.z) + kMovingMargin;
  } else if (const auto* swing = k.GetComponent<PingPongMove>(); swing && box) {
    const Vec3 a = swing->SwingFrom(), b = swing->SwingTo();
    at = (a + b) * 0.5f;
    reach = std::fabs(b.x - a.x) * 0.5f + half.x + kMovingMargin;
  }
  return {at, reach, 1};
}

namespace {

/// Which of the kinds the autopilot weighs a component type is, found once per type: the scan
/// walks every component of the scene, and asking each one for six types cost more than the
/// rest of the autopilot's work.
enum ScanKind : uint8_t { kRunner = 1, kBomb = 2, kBody = 4, kSpike = 8, kCrate = 16, kObstacle = 32 };
uint8_t KindsOf(Component& c) {
  // Keyed by the type's own type_info object: its address names the type without hashing
  // the type's name (a type seen under two addresses is only worked out twice).
  static std::unordered_map<const std::type_info*, uint8_t> known;
  const std::type_info* type = &typeid(c);
  if (auto it = known.find(type); it != known.end()) return it->second;
  const uint8_t kinds =
      (dynamic_cast<PlayerScript*>(&c) ? kRunner : 0) | (dynamic_cast<BombHandler*>(&c) ? kBomb : 0) |
      (dynamic_cast<PlayerDestroyObj*>(&c) ? kBody : 0) | (dynamic_cast<PlayerDieTrigger*>(&c) ? kSpike : 0) |
      (dynamic_cast<Box_Destroy_Handler*>(&c) ? kCrate : 0) | (dynamic_cast<Obstacles*>(&c) ? kObstacle : 0);
  known.emplace(type, kinds);
  return kinds;
}
template <class T>
void Add(std::vector<Ref<T>>& into, Component& c) {
  into.emplace_back(static_cast<T*>(&c));
}

/// The live, switched-on entries of a scan.
template <class T, class F>
void Each(const std::vector<Ref<T>>& from, F f) {
  for (const Ref<T>& r : from)
    if (T* t = r.Get(); t && t->gameObject().activeInHierarchy()) f(*t);
}
}  // namespace

void Autopilot::Rescan(GameManager* gm) {
  scannedFor_ = gm;
  scannedAt_ = Time::time;
  runners_.clear();
  bombs_.clear();
  bodies_.clear();
  spikes_.clear();
  crates_.clear();
  boosters_.clear();
  // One walk of the scene in its search order, so each list is what a search for its type
  // finds, without gathering every component of the scene into a list first.
  const auto sort = [&](Component& c) {
    const uint8_t kinds = KindsOf(c);
    if (!kinds) return;
    if (kinds & kRunner) Add(runners_, c);
    if (kinds & kBomb) Add(bombs_, c);
    if (kinds & kBody) Add(bodies_, c);
    if (kinds & kSpike) Add(spikes_, c);
    if (kinds & kCrate) Add(crates_, c);
    if (kinds & kObstacle)
      if (auto* ob = static_cast<Obstacles*>(&c); ob->obstaclesType == Obstacles::ObstaclesTypes::Booster)
        boosters_.emplace_back(ob);
  };
  for (const auto& root : Engine::Get().Roots()) root->ForEachComponentInChildren(sort);
}

void Autopilot::Poll(InputInjector& input) {
  if (swipeStage_ == 1) {
    input.ReleasePointer({540, 1050});
    swipeStage_ = 0;
  }
  GameManager* gm = GameManager::Instance.Get();
  PlayerScript* lead = gm ? gm->Lead() : nullptr;
  if (!gm || !lead || !gm->gameStarted || gm->gameEnded || lead->PlayerDied) {
    input.SetJoystick(0);
    return;
  }
  const Vec3 p = lead->transform().position();
  if (scannedFor_.Get() != gm || Time::time - scannedAt_ >= 1.0f) Rescan(gm);

  marks_.clear();
  // Hazards stay in view until the last rows of the crowd are past them.
  auto ahead = [&](const Vec3& q, float limit) { return q.z - p.z > -kCrowdLength && q.z - p.z < limit; };
  int followers = 0;
  Each(runners_, [&](PlayerScript& r) {
    if (&r == lead) return;
    const Vec3 q = r.transform().position();
    if (!r.PlayerDied && !r.IsEnemyPlayer) {
      ++followers;
    } else if (r.IsEnemyPlayer) {
      if (!weak_ && ahead(q, kHazardAhead)) marks_.push_back({q, r.IsGiantPlayer ? kGiantReach : kEnemyReach, 1});
    } else if (q.z - p.z > 0.3f && q.z - p.z < kPullAhead) {
      marks_.push_back({q, -0.7f, 1});  // an idle runner of the crowd's colour
    }
  });
  if (!weak_) {
    auto hazard = [&](const Component& c, float reach) {
      if (ahead(c.transform().position(), kHazardAhead)) marks_.push_back({c.transform().position(), reach, 1});
    };
    Each(bombs_, [&](BombHandler& b) { hazard(b, kBombReach); });
    Each(bodies_, [&](PlayerDestroyObj& k) {
      // A rolling ball comes toward the crowd: the lead meets it sooner than its distance
      // says, with less room to steer round it. It is weighed where the lead will meet it.
      const RollingBallHandler* ball = k.gameObject().GetComponent<RollingBallHandler>();
      if (!ball || !ball->canMove) {
        const Mark m = KillerMark(k);  // a sweeper's or slider's whole sweep; else the body
        if (ahead(m.at, kHazardAhead)) marks_.push_back(m);
        return;
      }
      Vec3 at = k.transform().position();
      const float run = std::max(lead->forwardMoveSpeed, 1.0f);
      at.z = p.z + (at.z - p.z) * run / (run + std::max(ball->MoveSpeed, 0.0f));
      if (ahead(at, kHazardAhead)) marks_.push_back({at, kBodyReach, 1});
    });
    Each(crates_, [&](Box_Destroy_Handler& k) { hazard(k, kBodyReach); });
    Each(boosters_, [&](Obstacles& o) {
      if (ahead(o.transform().position(), kPullAhead)) marks_.push_back({o.transform().position(), -0.9f, 1.5f});
    });
  }
  const float sideways = kSideSpeed / std::max(lead->forwardMoveSpeed, 1.0f);
  // The crowd is weighed as reaching its full width on both sides: taking the reach of the
  // runners it has (one side only after losses) lets the lead pass moving bodies too closely
  // on the longer courses, where the crowd's margin is what keeps the lead clear.
  line_ = ChooseLine(p, followers, marks_, line_, kEdge, sideways);
  const float gain = weak_ ? 0.35f : 1.6f;
  input.SetJoystick(std::clamp((line_ - p.x) * gain, -1.0f, 1.0f));

  // A gap or a strip of spikes ahead: swipe up while on the ground.
  if (!weak_ && lead->grounded && Time::time - lastSwipe_ > 0.6f && swipeStage_ == 0) {
    bool spikes = false;
    Each(spikes_, [&](PlayerDieTrigger& d) {
      const auto* box = d.GetComponent<BoxCollider>();
      const float nearEdge = d.transform().position().z + (box ? box->center.z - box->size.z * 0.5f : 0.0f);
      spikes |= nearEdge - p.z > 0 && nearEdge - p.z < kSpikesProbe;
    });
    RaycastHit hit;
    const Vec3 probe(p.x, p.y + 0.5f, p.z + kGapProbe);
    if (spikes || !Physics::Raycast(probe, Vec3(0, -1, 0), 3.0f, hit, lead->environment.value)) {
      input.PressPointer({540, 700});
      swipeStage_ = 1;
      lastSwipe_ = Time::time;
    }
  }
}

}  // namespace fr
