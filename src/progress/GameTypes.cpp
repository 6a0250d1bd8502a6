#include "progress/GameTypes.h"

#include "platform/core/TypeRegistry.h"
#include "progress/ProgressTypes.h"

namespace fr {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPlatformTypes();
  RegisterProgressTypes();
}

}  // namespace fr
