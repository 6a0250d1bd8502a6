#include "platform/PlatformTypes.h"

#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/effects/EffectsTypes.h"
#include "platform/input/InputTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace fr {

// Each engine subsystem registers its own component types; this calls them all, once per process.
void RegisterPlatformTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterAudioTypes();
  RegisterInputTypes();
  RegisterEffectsTypes();
  RegisterPhysicsTypes();
  RegisterAnimTypes();
  RegisterRenderTypes();
  RegisterUiTypes();
}

}  // namespace fr
