#include "level/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/input/InputInjector.h"
#include "platform/physics/Physics.h"
#include "runners/BombHandler.h"
#include "runners/PlayerDestroyObj.h"
#include "runners/PlayerScript.h"

namespace fr {

namespace {
constexpr float kLookAhead = 14;      // units ahead where idle runners are sought
constexpr float kHazardAhead = 7;     // units ahead where hazards are avoided
constexpr float kHazardHalfWidth = 1.1f;
constexpr float kEdge = 2.3f;         // farthest the lead steers from the course's middle
constexpr float kGapProbe = 1.3f;     // units ahead where the floor is checked for a gap
}  // namespace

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
  Engine& engine = Engine::Get();

  // The crowd is widest around the lead, so it keeps to the middle of the nearest row of idle
  // runners ahead and only leaves it for a row whose runners all stand off to one side.
  float nearestZ = 1e9f;
  std::vector<Vec3> ahead;
  for (PlayerScript* r : engine.FindObjectsOfType<PlayerScript>()) {
    if (!r->PlayerDied || r->IsEnemyPlayer || r == lead) continue;
    const Vec3 q = r->transform().position();
    const float dz = q.z - p.z;
    if (dz > 0.3f && dz < kLookAhead) {
      ahead.push_back(q);
      nearestZ = std::min(nearestZ, q.z);
    }
  }
  float targetX = 0;
  bool middleTaken = false;
  float sideX = 0, sideDistance = 1e9f;
  for (const Vec3& q : ahead) {
    if (q.z > nearestZ + 1.0f) continue;  // only the nearest row
    if (std::fabs(q.x) < 0.6f) middleTaken = true;
    if (std::fabs(q.x - p.x) < sideDistance) {
      sideDistance = std::fabs(q.x - p.x);
      sideX = q.x;
    }
  }
  if (!ahead.empty() && !middleTaken) targetX = sideX;

  if (!weak_) {
    // Away from what blows the crowd up.
    auto avoid = [&](const Vec3& h) {
      const float dz = h.z - p.z;
      if (dz < -0.5f || dz > kHazardAhead || std::fabs(h.x - targetX) > kHazardHalfWidth + 0.6f) return;
      targetX = h.x > 0 ? h.x - 1.9f : h.x + 1.9f;
    };
    for (BombHandler* b : engine.FindObjectsOfType<BombHandler>()) avoid(b->transform().position());
    for (PlayerDestroyObj* k : engine.FindObjectsOfType<PlayerDestroyObj>()) avoid(k->transform().position());
    for (PlayerScript* r : engine.FindObjectsOfType<PlayerScript>())
      if (r->IsEnemyPlayer) avoid(r->transform().position());
  }
  targetX = std::clamp(targetX, -kEdge, kEdge);
  const float gain = weak_ ? 0.35f : 1.6f;
  input.SetJoystick(std::clamp((targetX - p.x) * gain, -1.0f, 1.0f));

  // A gap ahead: swipe up while on the ground.
  if (!weak_ && lead->grounded && Time::time - lastSwipe_ > 0.6f && swipeStage_ == 0) {
    RaycastHit hit;
    const Vec3 probe(p.x, p.y + 0.5f, p.z + kGapProbe);
    if (!Physics::Raycast(probe, Vec3(0, -1, 0), 3.0f, hit, lead->environment.value)) {
      input.PressPointer({540, 700});
      swipeStage_ = 1;
      lastSwipe_ = Time::time;
    }
  }
}

}  // namespace fr
