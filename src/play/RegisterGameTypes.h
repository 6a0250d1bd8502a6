#pragma once

namespace fr {

/// Registers every game module's component types with the type registry (and the engine layer's own
/// types first), so scenes and prefabs can name them. Safe to call more than once.
void RegisterGameTypes();

}  // namespace fr
