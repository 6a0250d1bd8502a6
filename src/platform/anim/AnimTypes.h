#pragma once

namespace fr {

/// Registers the animation component types (Animator) with the type registry, once.
void RegisterAnimTypes();

}  // namespace fr
