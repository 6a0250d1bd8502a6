/*
 * Runs the platform's and the game modules' type registrations in one fixed sequence.
 */
#include "progress/GameTypes.h"

#include "platform/core/TypeRegistry.h"
#include "ads/AdsTypes.h"
#include "level/LevelLight.h"
#include "level/LevelTypes.h"
#include "progress/ProgressTypes.h"
#include "runners/CourseTypes.h"
#include "runners/RivalTypes.h"
#include "runners/RunnerTypes.h"

namespace fr {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  // Set before the registrations run, so a later or nested call returns at once.
  done = true;
  RegisterPlatformTypes();
  RegisterProgressTypes();
  RegisterLevelTypes();
  RegisterRunnerTypes();
  RegisterAdsTypes();
  RegisterRivalTypes();
  RegisterCourseTypes();
  RegisterLevelContentTypes();
}

}  // namespace fr
