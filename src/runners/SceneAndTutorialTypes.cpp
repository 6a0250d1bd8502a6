/*
 * Describes the scene look, input and tutorial components to the type registry, so their listed
 * fields and methods can be reached by string name. Each type stands alone, with no Base link
 * between them. A member left out, such as the static swipe flags of SwipeInput, stays reachable
 * from C++ only.
 */
#include "runners/SceneAndTutorialTypes.h"

#include "platform/anim/Animator.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "runners/CameraColorHandler.h"
#include "runners/DebugScript.h"
#include "runners/HintController.h"
#include "runners/LightSettings.h"
#include "runners/LightingHandler.h"
#include "runners/MeshStatusHandler.h"
#include "runners/PlayerHelpController.h"
#include "runners/PlayerScript.h"
#include "runners/QualitySettingsInGame.h"
#include "runners/SwipeInput.h"
#include "runners/TutorialLevels.h"

namespace fr {

void RegisterSceneAndTutorialTypes() {
  // The scene look.
  Reflect<CameraColorHandler>("CameraColorHandler").Op("SetCamearColor", &CameraColorHandler::SetCamearColor);
  Reflect<LightingHandler>("LightingHandler").Field("LevelColor", &LightingHandler::LevelColor);
  // Registered by name alone: these three offer no field to set and no op to call.
  Reflect<LightSettings>("LightSettings");
  Reflect<QualitySettingsInGame>("QualitySettingsInGame");
  Reflect<MeshStatusHandler>("MeshStatusHandler");

  // Input and tutorials.
  Reflect<SwipeInput>("SwipeInput").Field("debugWithArrowKeys", &SwipeInput::debugWithArrowKeys);
  // The pause, slow-motion and time-scale methods are separate ops, so each can be triggered by
  // itself. A new method needs its own entry here before it can be called by name.
  Reflect<TutorialLevels>("TutorialLevels")
      .Field("slowdown", &TutorialLevels::slowdown)
      .Field("speedup", &TutorialLevels::speedup)
      .Field("tutorialNo", &TutorialLevels::tutorialNo)
      .Field("textAnimator", &TutorialLevels::textAnimator)
      .Field("text", &TutorialLevels::text)
      .Op("RemoveSlowMotion", &TutorialLevels::RemoveSlowMotion)
      .Op("HideHint", &TutorialLevels::HideHint)
      .Op("SetGamePause", &TutorialLevels::SetGamePause)
      .Op("SetGameContinue", &TutorialLevels::SetGameContinue)
      .Op("ResetTimeScale", &TutorialLevels::ResetTimeScale)
      .Op("SetSlowMotion", &TutorialLevels::SetSlowMotion)
      .Op("SetTimeScale", &TutorialLevels::SetTimeScale);
  Reflect<HintController>("HintController");
  // Setting, showing and hiding the text are three ops, so the text can be changed without going
  // through the other two.
  Reflect<PlayerHelpController>("PlayerHelpController")
      .Field("HelpDesc", &PlayerHelpController::HelpDesc)
      .Op("SetHelpText", &PlayerHelpController::SetHelpText)
      .Op("ActivateHelpText", &PlayerHelpController::ActivateHelpText)
      .Op("HideHelpText", &PlayerHelpController::HideHelpText);
  Reflect<DebugScript>("DebugScript").Field("player", &DebugScript::player).Field("debugText", &DebugScript::debugText);
}

}  // namespace fr
