#pragma once

namespace fr {

/// Registers the input component types (FloatingJoystick) with the type registry.
void RegisterInputTypes();

}  // namespace fr
