#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fr {

/// Where new particles start and which way they fly, in the effect object's own axes.
enum class ParticleShape {
  Cone,        ///< from a disc of `shapeRadius` in the xy plane, along +z, spreading up to `shapeAngle`
  Sphere,      ///< from inside a ball of `shapeRadius`, straight outward
  Hemisphere,  ///< the +z half of Sphere
  Point        ///< from the centre, in any direction
};

/// Local: particles move with the effect object (speed lines on a runner). World: once born
/// they stay where they are in the world (dust puffs, blasts).
enum class ParticleSimulationSpace { Local, World };

/// How Stop treats the particles already alive.
enum class ParticleSystemStopBehavior {
  StopEmittingAndClear,  ///< remove them at once
  StopEmitting           ///< let them live out their lifetime
};

/// One live particle. Position and velocity are in the system's simulation space.
struct Particle {
  Vec3 position{0, 0, 0};
  Vec3 velocity{0, 0, 0};
  float age = 0;       ///< seconds since birth
  float lifetime = 1;  ///< seconds it lives in all
  float size = 1;      ///< world units
  Color color;
};

/// A particle effect: emits particles at a rate and in bursts, moves them under gravity, ages
/// them out (where the engine's frames are not drawn, Engine::framesDrawn, they only age: their
/// places are the picture's, while emission and its random draws go on as in a drawn run). It simulates after the
/// frame's Updates (LateUpdate) on the scaled clock, so time scale 0 freezes it; all randomness comes from fr::Random,
/// so a seeded run repeats. A switched-off component freezes where it is; switching its object off clears it, and
/// switching the object on again replays it when `playOnAwake`. Drawing is the renderer's.
class ParticleSystem : public Component {
 public:
  // Main settings (code names as content writes them).
  float duration = 5;       ///< seconds per emission cycle
  bool looping = true;      ///< start a new cycle after each one
  bool playOnAwake = true;  ///< play when the object is switched on
  float startLifetime = 5;  ///< seconds each particle lives
  float startSpeed = 5;     ///< units/s along the shape's direction
  float startSize = 1;      ///< world units
  Color startColor;
  float gravityModifier = 0;  ///< multiple of the world's gravity (9.81 units/s² downward)
  int maxParticles = 1000;    ///< alive at once; lowering it removes the oldest surplus
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  bool useUnscaledTime = false;  ///< run on the unscaled clock (effects on a paused page)
  /// Draws this effect's spread from a random source of its own, seeded with `randomSeed`
  /// when it starts playing, instead of the game's one random source: for effects that are
  /// only decoration (the finish confetti), so adding or tuning one leaves every other
  /// draw of a seeded run as it was. Still repeatable: the same seed spreads the same way.
  bool ownRandom = false;
  int randomSeed = 1;
  // Emission.
  float rateOverTime = 10;  ///< particles per second while emitting
  int burstCount = 0;       ///< particles emitted at once at the start of each cycle
  // Shape.
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25;  ///< Cone: degrees of spread at the rim
  float shapeRadius = 1;  ///< units

  /// Starts emitting (a new cycle, with its burst), or resumes a paused system. No effect on a
  /// system already playing or on a switched-off object. With children: every effect below.
  void Play(bool withChildren);
  void Play() { Play(true); }
  /// Stops emitting; what is alive lives out its lifetime (or is removed with
  /// StopEmittingAndClear).
  void Stop(bool withChildren, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Stop() { Stop(true); }
  /// Freezes the particles and the emission where they are; Play resumes.
  void Pause(bool withChildren);
  void Pause() { Pause(true); }
  /// Removes every particle; playing goes on.
  void Clear(bool withChildren);
  void Clear() { Clear(true); }
  /// Emits `count` particles at once, playing or not (up to the cap).
  void Emit(int count);
  /// Advances the simulation by `dt` seconds (what each LateUpdate does).
  void Simulate(float dt);

  /// Playing: between Play and Stop, or until a non-looping cycle ended and its particles died.
  bool isPlaying() const { return playing_ && !paused_; }
  /// Emitting: playing and inside its cycle.
  bool isEmitting() const { return playing_ && !paused_ && !cycleDone_; }
  bool isPaused() const { return paused_; }
  /// True while playing or while particles remain.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  /// The live particles, oldest first, in the simulation space.
  const std::vector<Particle>& particles() const { return particles_; }
  /// Seconds into the current cycle.
  float time() const { return cycleTime_; }
  /// A particle's position in the world (for the renderer).
  Vec3 WorldPosition(const Particle& p) const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  template <class Fn>
  void ForEachSystem(bool withChildren, Fn fn);
  void PlaySelf();
  void EmitOne();
  void EnforceCap();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  bool cycleDone_ = false;
  bool burstDue_ = false;
  bool replayOnEnable_ = true;  // first switch-on, or switched on after the object was off
  float cycleTime_ = 0;
  float emitCarry_ = 0;    // fractional particles owed by the rate
  uint32_t ownState_ = 1;  // the own random source (ownRandom)

  float Draw();          // uniform in [0, 1): the game's source or the own one
  Vec3 DrawInBall();     // uniform in the unit ball
  Vec3 DrawDirection();  // a unit vector
};

}  // namespace fr
