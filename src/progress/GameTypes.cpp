#include "progress/GameTypes.h"

#include "platform/core/TypeRegistry.h"

namespace fr {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPlatformTypes();
}

}  // namespace fr
