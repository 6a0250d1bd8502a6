#include "platform/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace fr {

namespace {
constexpr float kGravity = 9.81f;        // units/s², downward along world y
constexpr float kShortestCycle = 0.05f;  // a zero duration would loop forever within a frame
constexpr float kPi = 3.14159265358979f;

}  // namespace

float ParticleSystem::Draw() {
  if (!ownRandom) return Random::Value();
  // xorshift32: small, fast and plenty for where a confetti piece flies.
  ownState_ ^= ownState_ << 13;
  ownState_ ^= ownState_ >> 17;
  ownState_ ^= ownState_ << 5;
  return float(ownState_ >> 8) / 16777216.0f;
}

Vec3 ParticleSystem::DrawInBall() {
  if (!ownRandom) return Random::InsideUnitSphere();
  for (;;) {
    const Vec3 p(2 * Draw() - 1, 2 * Draw() - 1, 2 * Draw() - 1);
    if (glm::dot(p, p) <= 1) return p;
  }
}

Vec3 ParticleSystem::DrawDirection() {
  for (;;) {
    const Vec3 p = DrawInBall();
    const float len = glm::length(p);
    if (len > 1e-4f) return p / len;
  }
}

template <class Fn>
void ParticleSystem::ForEachSystem(bool withChildren, Fn fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*s);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
  if (!gameObject().IsLive() || !gameObject().activeInHierarchy()) return;
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_ && !cycleDone_) return;
  playing_ = true;
  cycleDone_ = false;
  cycleTime_ = 0;
  emitCarry_ = 0;
  burstDue_ = true;
  ownState_ = (uint32_t(randomSeed) * 2654435761u) | 1u;  // never 0, which xorshift cannot leave
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& s) {
    s.playing_ = false;
    s.paused_ = false;
    s.burstDue_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) {
    if (s.IsAlive()) s.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) {
    s.particles_.clear();
    s.emitCarry_ = 0;
  });
}

void ParticleSystem::Emit(int count) {
  if (!gameObject().IsLive() || !gameObject().activeInHierarchy()) return;
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  if (int(particles_.size()) >= std::max(0, maxParticles) || startLifetime <= 0) return;
  Vec3 pos(0, 0, 0), dir(0, 0, 1);
  switch (shape) {
    case ParticleShape::Cone: {
      const float u = std::sqrt(Draw());  // uniform over the disc
      const float theta = ownRandom ? Draw() * 2.0f * kPi : Random::Range(0.0f, 2.0f * kPi);
      const float r = shapeRadius * u;
      pos = Vec3(r * std::cos(theta), r * std::sin(theta), 0);
      // The spread grows toward the rim, as a cone's side would have it.
      const float a = glm::radians(std::clamp(shapeAngle, 0.0f, 90.0f)) * u;
      dir = Vec3(std::sin(a) * std::cos(theta), std::sin(a) * std::sin(theta), std::cos(a));
      break;
    }
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      const Vec3 p = DrawInBall();
      dir = glm::length(p) > 1e-4f ? glm::normalize(p) : DrawDirection();
      pos = p * shapeRadius;
      if (shape == ParticleShape::Hemisphere && dir.z < 0) {
        dir.z = -dir.z;
        pos.z = -pos.z;
      }
      break;
    }
    case ParticleShape::Point:
      dir = DrawDirection();
      break;
  }
  Particle p;
  p.lifetime = startLifetime;
  p.size = startSize;
  p.color = startColor;
  if (simulationSpace == ParticleSimulationSpace::World) {
    p.position = transform().TransformPoint(pos);
    p.velocity = transform().TransformDirection(dir) * startSpeed;
  } else {
    p.position = pos;
    p.velocity = dir * startSpeed;
  }
  particles_.push_back(p);
}

void ParticleSystem::EnforceCap() {
  const size_t cap = size_t(std::max(0, maxParticles));
  if (particles_.size() > cap) particles_.erase(particles_.begin(), particles_.begin() + long(particles_.size() - cap));
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0) return;
  // Most of a level's effects sit idle most of the time (a runner's dust, speed lines, blasts
  // waiting for their moment): with nothing alive and nothing to emit there is nothing to do.
  if (!playing_ && particles_.empty()) return;

  // The particles alive: age, fall, move, die. Where no frame is drawn (headless play) only
  // the renderer would read where they are, so they only age: their deaths, the cap and so the
  // emission's draws from the game's random source stay exactly as in a drawn run.
  if (Engine::Get().framesDrawn()) {
    Vec3 gravity(0, -kGravity * gravityModifier, 0);
    if (simulationSpace == ParticleSimulationSpace::Local) gravity = glm::inverse(transform().rotation()) * gravity;
    for (Particle& p : particles_) {
      p.age += dt;
      p.velocity += gravity * dt;
      p.position += p.velocity * dt;
    }
  } else {
    for (Particle& p : particles_) p.age += dt;
  }
  if (!particles_.empty()) {
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    EnforceCap();
  }

  // Emission: the burst at the start of each cycle, then the rate through the cycle.
  if (playing_ && !cycleDone_) {
    const float cycle = std::max(duration, kShortestCycle);
    if (burstDue_) {
      burstDue_ = false;
      for (int i = 0; i < burstCount; ++i) EmitOne();
    }
    float remaining = dt;
    while (remaining > 0) {
      const float step = std::clamp(cycle - cycleTime_, 0.0f, remaining);
      emitCarry_ += std::max(0.0f, rateOverTime) * step;
      const int n = int(emitCarry_);
      emitCarry_ -= float(n);
      for (int i = 0; i < n; ++i) EmitOne();
      cycleTime_ += step;
      remaining -= step;
      if (cycleTime_ < cycle - 1e-6f) break;
      if (!looping) {
        cycleTime_ = cycle;
        cycleDone_ = true;
        break;
      }
      cycleTime_ = 0;
      for (int i = 0; i < burstCount; ++i) EmitOne();
    }
  }
  if (playing_ && cycleDone_ && particles_.empty()) playing_ = false;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return simulationSpace == ParticleSimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::OnEnable() {
  if (!replayOnEnable_) return;  // switched back on after a switch-off: carries on
  replayOnEnable_ = false;
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  // The object went off (not just this component): nothing of the effect stays behind.
  if (!gameObject().activeInHierarchy()) {
    particles_.clear();
    playing_ = paused_ = burstDue_ = false;
    replayOnEnable_ = true;
  }
}

void ParticleSystem::LateUpdate() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

}  // namespace fr
