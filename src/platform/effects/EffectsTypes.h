#pragma once

namespace fr {

/// Registers the effect component types (ParticleSystem, TrailRenderer) with the type registry.
void RegisterEffectsTypes();

}  // namespace fr
