#pragma once

namespace fr {

/// Registers the engine layer's own component types (Transform excluded: every object has one),
/// each subsystem through its own registration (RegisterAnimTypes, RegisterAudioTypes, ...).
/// It sits at the top of the engine layer, above the subsystems it calls, so core includes none
/// of them. Safe to call more than once.
void RegisterPlatformTypes();

}  // namespace fr
