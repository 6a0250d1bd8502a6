/*
 * Runs the registration functions of the platform layer and the game modules in one fixed order,
 * at most once per process, guarded by a static flag.
 */
#include "play/RegisterGameTypes.h"

#include "ads/AdsTypes.h"
#include "level/EndPageTypes.h"
#include "level/InGameUiTypes.h"
#include "level/LevelLight.h"
#include "level/LevelTypes.h"
#include "menus/BonusPageTypes.h"
#include "menus/MenuTypes.h"
#include "menus/PromptTypes.h"
#include "menus/ShopTypes.h"
#include "platform/PlatformTypes.h"
#include "progress/ProgressTypes.h"
#include "runners/CourseTypes.h"
#include "runners/RunnerTypes.h"
#include "runners/SceneAndTutorialTypes.h"

namespace fr {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  // Set before the calls below, so a nested call made while they run returns at once instead of
  // starting the registrations again.
  done = true;
  RegisterPlatformTypes();
  RegisterProgressTypes();
  RegisterLevelTypes();
  RegisterRunnerTypes();
  RegisterAdsTypes();
  RegisterSceneAndTutorialTypes();
  RegisterCourseTypes();
  RegisterShopTypes();
  RegisterMenuTypes();
  RegisterInGameUiTypes();
  RegisterPromptTypes();
  RegisterEndPageTypes();
  RegisterBonusPageTypes();
  RegisterLevelContentTypes();
}

}  // namespace fr
