/*
 * Publishes the two effect components to the type registry, giving their data members and
 * argument-free operations string names. The tables ahead of the function supply the names for the
 * two enum types used by the particle system's shape and simulationSpace. Nothing is registered
 * until RegisterEffectsTypes is called.
 */
#include "platform/effects/EffectsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"

namespace fr {

template <>
struct EnumNames<ParticleShape> {
  // Keep the enumerators' order: they have no explicit values, so Cone is 0 and Point is 3,
  // matching the positions here.
  static constexpr std::array names{"Cone", "Sphere", "Hemisphere", "Point"};
};
template <>
struct EnumNames<ParticleSimulationSpace> {
  static constexpr std::array names{"Local", "World"};
};

void RegisterEffectsTypes() {
  using PS = ParticleSystem;
  // Play, Stop, Pause and Clear are overloaded, so each cast picks the no-argument form. Those
  // forms pass true for withChildren, so an op also reaches the systems on child objects.
  Reflect<PS>("ParticleSystem")
      .Field("duration", &PS::duration)
      .Field("looping", &PS::looping)
      .Field("playOnAwake", &PS::playOnAwake)
      .Field("startLifetime", &PS::startLifetime)
      .Field("startSpeed", &PS::startSpeed)
      .Field("startSize", &PS::startSize)
      .Field("startColor", &PS::startColor)
      .Field("gravityModifier", &PS::gravityModifier)
      .Field("maxParticles", &PS::maxParticles)
      .Field("simulationSpace", &PS::simulationSpace)
      .Field("useUnscaledTime", &PS::useUnscaledTime)
      .Field("rateOverTime", &PS::rateOverTime)
      .Field("burstCount", &PS::burstCount)
      .Field("shape", &PS::shape)
      .Field("shapeAngle", &PS::shapeAngle)
      .Field("shapeRadius", &PS::shapeRadius)
      .Field("ownRandom", &PS::ownRandom)
      .Field("randomSeed", &PS::randomSeed)
      .Op("Play", static_cast<void (PS::*)()>(&PS::Play))
      .Op("Stop", static_cast<void (PS::*)()>(&PS::Stop))
      .Op("Pause", static_cast<void (PS::*)()>(&PS::Pause))
      .Op("Clear", static_cast<void (PS::*)()>(&PS::Clear));

  // Clear has no overload here, so its address needs no cast.
  Reflect<TrailRenderer>("TrailRenderer")
      .Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("color", &TrailRenderer::color)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Op("Clear", &TrailRenderer::Clear);
}

}  // namespace fr
