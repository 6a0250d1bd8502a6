#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class FloatingJoystick;
class Text;
class Image;

/// The interface of the game scene while a level is played: the target pop-up, the start
/// control, the level number, the counter of collected runners with its "+N" pop-up, the star
/// bar, the panels the level controller fills by level kind, skip and retry, settings, the
/// pause menu and its confirmation pop-up, and the switch between the play-area view and the
/// end view. Owns the joystick the runners read. Reached through `Instance`.
class UIManager : public Component {
 public:
  static inline Ref<UIManager> Instance;

  Ref<GameObject> handUI, gameStartButton;
  Ref<FloatingJoystick> joystick;
  Ref<GameObject> pauseMenu;
  Ref<Text> popUpText;
  Ref<GameObject> popUpMessageWindow;
  int goldAtStart = 0;
  int goldEarned = 0;
  std::vector<Ref<GameObject>> stars;
  Ref<Image> StarFillBar;
  float StarFillAmount = 0;
  Ref<GameObject> PlayAreaUI_Canvas, PlayAreaControlsCanvas, EndUICamera, EndUIBG;
  Ref<Text> T_CollectCount;
  int PlayersCollectedCountTemp = 0;
  Ref<Text> T_PlayerTargetCount, T_Desc, T_PlayAreaLevelNo;
  Ref<GameObject> G_TargetDisplayObj, G_TargetDisplayTouchRestrictObj;
  Ref<Text> T_TargetCount, T_TargetCount_GroupType;
  Ref<GameObject> G_TargetPopBox, G_Continue;
  /// True once start was pressed in this level; the settings page reads it.
  bool IsGameStarted = false;
  Ref<GameObject> SkipBtn, RetryBtn;
  Ref<GameObject> G_CharacterCountObj, G_HelpBoxType1, G_HelpBoxType2, G_HelpBoxType3, G_HelpBoxType4;
  Ref<GameObject> SkipLevelPop;

  /// True when the scene has an in-level interface and its level has started; false in scenes
  /// without one.
  static bool GameStarted();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowTarget();
  void MoveTargetPop();
  void DisableTargetDisplayPop();
  void StartGamePressed();
  void StarCollectBarAnim();
  void FillStarBar(float currentVal);
  void AdjustUIObjs_PlayArea();
  void AdjustUIObjs_LC();
  void SettingsBtnClick();
  void ShowPopUp();
  void ClosePopUp();
  void ClosePauseMenu();
  void ResumeGame();
  void GoToMainMenu();
  void PlayAreaRetryBtnClick();
  void PlayAreaSkipBtnClick();
  void LoadNextLevel();
  void LoadLevel();
  void AddGold(int amount);
  /// Plays the window's "Out" clip, waits 0.2 s and hides it.
  Routine DisableWindow(Ref<GameObject> window);

 private:
  void ButtonSound();
  void AfterSkipVideo();
  Routine LoadProgressionScene();
};

}  // namespace fr
