/*
 * Describes FloatingJoystick to the type registry under string names: its fields through member
 * pointers and its two override methods as operations, so that code holding only a name can reach
 * them.
 */
#include "platform/input/InputTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/FloatingJoystick.h"

namespace fr {

void RegisterInputTypes() {
  Reflect<FloatingJoystick>("FloatingJoystick")
      .Field("handleRange", &FloatingJoystick::handleRange)
      .Field("deadZone", &FloatingJoystick::deadZone)
      .Field("areaMin", &FloatingJoystick::areaMin)
      .Field("areaMax", &FloatingJoystick::areaMax)
      .Field("readsInput", &FloatingJoystick::readsInput)
      .Op("SetOverride", &FloatingJoystick::SetOverride)
      .Op("ClearOverride", &FloatingJoystick::ClearOverride);
}

}  // namespace fr
