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
  /// The pop-up's title ("COLLECT" in the content); a race asks for its own goal there.
  Ref<Text> T_TargetTitle;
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

  /// Opens the target pop-up with the player's character on it.
  void ShowTarget();
  /// Continue: sends the pop-up away; skip and retry appear 1 s later.
  void MoveTargetPop();
  void DisableTargetDisplayPop();
  /// Start: the level runs.
  void StartGamePressed();
  /// After a star pickup: the bar rises to 0.4, 0.68 or 1.0 (one, two, three stars) in 0.5 s.
  void StarCollectBarAnim();
  void FillStarBar(float currentVal);
  /// Play-area view: the level's canvases shown, the end view hidden.
  void AdjustUIObjs_PlayArea();
  /// End view, for the complete and fail pages.
  void AdjustUIObjs_LC();
  /// Opens the settings page; once the level has started, time stops while it is open.
  void SettingsBtnClick();
  /// The confirmation pop-up ("You Will Lose Any Unsaved Progress!").
  void ShowPopUp();
  void ClosePopUp();
  void ClosePauseMenu();
  /// Closes the pause menu (and the pop-up) and sets a running level's runners going again.
  void ResumeGame();
  /// Leaves for the menu: through the first scene, or straight to the menu scene once this
  /// run's start-up has opened it.
  void GoToMainMenu();
  /// Restarts the level: the game scene loads again.
  void PlayAreaRetryBtnClick();
  /// Skips the level after a rewarded video, whatever its result (at once without an ad
  /// manager): the level advances, the notice shows, and 2 s later the next level loads.
  void PlayAreaSkipBtnClick();
  void LoadNextLevel();
  /// Saves "Gold" (the gold at the scene's start plus `goldEarned`, so pressing it twice pays
  /// once) and loads the scene whose build index is under "LevelProgression" (2, the loading
  /// scene, which opens the level again). The complete page's PLAY AGAIN calls it.
  void LoadLevel();
  void AddGold(int amount);
  /// Plays the window's "Out" clip, waits 0.2 s and hides it.
  Routine DisableWindow(Ref<GameObject> window);

 private:
  void ButtonSound();
  void AfterSkipVideo();
  bool skipping_ = false;      // the level was skipped; the next one is loading
  bool loadingLevel_ = false;  // LoadLevel was pressed; its scene is loading
  Routine LoadProgressionScene();
};

}  // namespace fr
