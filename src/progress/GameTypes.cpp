#include "progress/GameTypes.h"

#include "platform/core/TypeRegistry.h"
#include "level/LevelTypes.h"
#include "progress/ProgressTypes.h"
#include "runners/RunnerTypes.h"

namespace fr {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPlatformTypes();
  RegisterProgressTypes();
  RegisterLevelTypes();
  RegisterRunnerTypes();
}

}  // namespace fr
