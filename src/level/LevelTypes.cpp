/*
 * Describes the level-play components to the type registry, pairing a text name with each listed
 * member so that it can be reached by name. One function does the work with a chain of calls per
 * class: Reflect opens a type, Field adds a data member and Op adds a method. Some run-time state
 * is left out, and classes with no member to list are registered by name alone.
 */
#include "level/LevelTypes.h"

#include "level/Checkpoint.h"
#include "level/DistanceMeter.h"
#include "level/EndFlag.h"
#include "level/GameManager.h"
#include "level/GiantEndPlayerHealthHandler.h"
#include "level/PlayerAttackPoint.h"
#include "level/UIManager.h"
#include "level/playerParentHandler.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "runners/CameraControls.h"
#include "runners/Enemy.h"
#include "runners/GiantPlayerScript.h"
#include "runners/PlayerScript.h"

namespace fr {

// Each text and its member pointer are separate. Renaming a C++ member stops the build here until
// the pointer is updated, but the compiler does not compare the text with it, so code that uses
// the old name as a string has to be changed by hand.
void RegisterLevelTypes() {
  // Where a level has a LevelLight, the lightAmount set here is only a starting value, since
  // LevelLight::Apply writes over it. The order of availableModels matters: UIManager::ShowTarget
  // uses the selected player as an index into it, so with three entries 0 to 2 can show a model
  // and 3 shows none. The flags gamePaused, gameEnded and gameStarted, which UIManager::ResumeGame
  // reads, are not registered.
  Reflect<GameManager>("GameManager")
      .Field("availableModels", &GameManager::availableModels)
      .Field("EnemyModels", &GameManager::EnemyModels)
      .Field("RivalModels", &GameManager::RivalModels)
      .Field("GiantModels", &GameManager::GiantModels)
      .Field("lightAmount", &GameManager::lightAmount)
      .Field("LevelTargets", &GameManager::LevelTargets)
      .Field("PlayerBlastEffect", &GameManager::PlayerBlastEffect)
      .Field("BombBlastEffect", &GameManager::BombBlastEffect)
      .Field("levelTypeRefList", &GameManager::levelTypeRefList)
      .Field("MaxPlayerRowsAvailableToShow", &GameManager::MaxPlayerRowsAvailableToShow)
      .Field("SwipeUpTriggerObj", &GameManager::SwipeUpTriggerObj)
      .Field("SwipeDownTriggerObj", &GameManager::SwipeDownTriggerObj)
      .Op("InitLevel", &GameManager::InitLevel)
      .Op("StartGame", &GameManager::StartGame)
      .Op("PauseGame", &GameManager::PauseGame)
      .Op("ResumeGame", &GameManager::ResumeGame)
      .Op("JumpMainPlayer", &GameManager::JumpMainPlayer)
      .Op("StopPlayer", &GameManager::StopPlayer)
      .Op("LevelCompleteCall", &GameManager::LevelCompleteCall)
      .Op("LevelFailCall", &GameManager::LevelFailCall)
      .Op("MainPlayerDestroy_EndGame", &GameManager::MainPlayerDestroy_EndGame)
      .Op("AddPlayerCollectCount", &GameManager::AddPlayerCollectCount)
      .Op("ShowPlayersCollectCountAnim", &GameManager::ShowPlayersCollectCountAnim)
      .Op("RemovePlayerCollectCount", &GameManager::RemovePlayerCollectCount)
      .Op("ExplodeAllPlayer", &GameManager::ExplodeAllPlayer)
      .Op("ExplodeAllPlayer_Giant", &GameManager::ExplodeAllPlayer_Giant);

  // Two of these operation names are also passed as strings inside UIManager, so the texts have to
  // stay in step: MoveTargetPop invokes DisableTargetDisplayPop after 1 s, and AfterSkipVideo
  // invokes LoadNextLevel after 2 s. IsGameStarted is listed, yet Awake sets it to false whatever
  // it held before. goldAtStart, StarFillAmount and PlayersCollectedCountTemp are not listed;
  // Start sets them afresh. Op takes methods with a parameter too, such as FillStarBar(float) and
  // AddGold(int).
  Reflect<UIManager>("UIManager")
      .Field("handUI", &UIManager::handUI)
      .Field("gameStartButton", &UIManager::gameStartButton)
      .Field("joystick", &UIManager::joystick)
      .Field("pauseMenu", &UIManager::pauseMenu)
      .Field("popUpText", &UIManager::popUpText)
      .Field("popUpMessageWindow", &UIManager::popUpMessageWindow)
      .Field("goldEarned", &UIManager::goldEarned)
      .Field("stars", &UIManager::stars)
      .Field("StarFillBar", &UIManager::StarFillBar)
      .Field("PlayAreaUI_Canvas", &UIManager::PlayAreaUI_Canvas)
      .Field("PlayAreaControlsCanvas", &UIManager::PlayAreaControlsCanvas)
      .Field("EndUICamera", &UIManager::EndUICamera)
      .Field("EndUIBG", &UIManager::EndUIBG)
      .Field("T_CollectCount", &UIManager::T_CollectCount)
      .Field("T_PlayerTargetCount", &UIManager::T_PlayerTargetCount)
      .Field("T_Desc", &UIManager::T_Desc)
      .Field("T_PlayAreaLevelNo", &UIManager::T_PlayAreaLevelNo)
      .Field("G_TargetDisplayObj", &UIManager::G_TargetDisplayObj)
      .Field("G_TargetDisplayTouchRestrictObj", &UIManager::G_TargetDisplayTouchRestrictObj)
      .Field("T_TargetCount", &UIManager::T_TargetCount)
      .Field("T_TargetCount_GroupType", &UIManager::T_TargetCount_GroupType)
      .Field("T_TargetTitle", &UIManager::T_TargetTitle)
      .Field("G_TargetPopBox", &UIManager::G_TargetPopBox)
      .Field("G_Continue", &UIManager::G_Continue)
      .Field("IsGameStarted", &UIManager::IsGameStarted)
      .Field("SkipBtn", &UIManager::SkipBtn)
      .Field("RetryBtn", &UIManager::RetryBtn)
      .Field("G_CharacterCountObj", &UIManager::G_CharacterCountObj)
      .Field("G_HelpBoxType1", &UIManager::G_HelpBoxType1)
      .Field("G_HelpBoxType2", &UIManager::G_HelpBoxType2)
      .Field("G_HelpBoxType3", &UIManager::G_HelpBoxType3)
      .Field("G_HelpBoxType4", &UIManager::G_HelpBoxType4)
      .Field("SkipLevelPop", &UIManager::SkipLevelPop)
      .Op("ShowTarget", &UIManager::ShowTarget)
      .Op("MoveTargetPop", &UIManager::MoveTargetPop)
      .Op("DisableTargetDisplayPop", &UIManager::DisableTargetDisplayPop)
      .Op("StartGamePressed", &UIManager::StartGamePressed)
      .Op("StarCollectBarAnim", &UIManager::StarCollectBarAnim)
      .Op("FillStarBar", &UIManager::FillStarBar)
      .Op("AdjustUIObjs_PlayArea", &UIManager::AdjustUIObjs_PlayArea)
      .Op("AdjustUIObjs_LC", &UIManager::AdjustUIObjs_LC)
      .Op("SettingsBtnClick", &UIManager::SettingsBtnClick)
      .Op("ShowPopUp", &UIManager::ShowPopUp)
      .Op("ClosePopUp", &UIManager::ClosePopUp)
      .Op("ClosePauseMenu", &UIManager::ClosePauseMenu)
      .Op("ResumeGame", &UIManager::ResumeGame)
      .Op("GoToMainMenu", &UIManager::GoToMainMenu)
      .Op("PlayAreaRetryBtnClick", &UIManager::PlayAreaRetryBtnClick)
      .Op("PlayAreaSkipBtnClick", &UIManager::PlayAreaSkipBtnClick)
      .Op("LoadNextLevel", &UIManager::LoadNextLevel)
      .Op("LoadLevel", &UIManager::LoadLevel)
      .Op("AddGold", &UIManager::AddGold);

  Reflect<DistanceMeter>("DistanceMeter")
      .Field("playerName", &DistanceMeter::playerName)
      .Field("playerPos", &DistanceMeter::playerPos)
      .Field("playerNames", &DistanceMeter::playerNames);
  Reflect<EndFlag>("EndFlag");
  // Its Instance is static and filled in by Awake, so there is no per-object field to list.
  Reflect<playerParentHandler>("playerParentHandler");
  // The class body is empty, so the name is all there is to register.
  Reflect<PlayerAttackPoint>("PlayerAttackPoint");
  Reflect<Checkpoint>("Checkpoint").Field("correspondingPlatform", &Checkpoint::correspondingPlatform);
  Reflect<GiantEndPlayerHealthHandler>("GiantEndPlayerHealthHandler")
      .Field("HealthFillBar", &GiantEndPlayerHealthHandler::HealthFillBar)
      .Field("CanvasObj", &GiantEndPlayerHealthHandler::CanvasObj)
      .Op("AttackEnemy", &GiantEndPlayerHealthHandler::AttackEnemy)
      .Op("SetHealth", &GiantEndPlayerHealthHandler::SetHealth);
}

}  // namespace fr
