#pragma once
#include <string>
#include <vector>

#include "menus/ModelIDs.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Animator;
class ChangeAnimator;
class Text;
class Transform;

/// The character showroom: a turntable showing one of seventeen models, a selection window to
/// preview each, unlocking locked ones with gold, and starting the game. It keeps saved keys of
/// its own ("ChoosenCharacter", "Gold", "LevelProgression" and one "True"/"False" flag per
/// model) that no other part of the game reads.
///
/// Windows: the main and the selection window switch with the triggers "MoveIn"/"MoveOut"; the
/// confirmation, short-of-gold and unlocked overlays open with "In" and close with "Out"
/// followed by hiding. Exactly one model stands under `spawnLocation` once start-up has run.
class MainMenu : public Component {
 public:
  /// The first showroom created; a later one works on its own objects and leaves this.
  static inline Ref<MainMenu> Instance;

  Ref<Transform> spawnLocation;                ///< parent of the model on show (its first child)
  std::vector<Ref<GameObject>> modelsToSpawn;  ///< 17 templates by ModelIDs; names are display names
  Ref<Animator> CharacterSelectionWindow;
  Ref<Animator> mainMenuWindow;
  int tempInt = 0;
  bool loadingDone = false;
  Ref<GameObject> unlockButton;  ///< shown only while a locked model is on show
  ModelIDs currentlySelectedModel = ModelIDs::repairer;
  std::vector<Ref<ChangeAnimator>> allModels;  ///< by ModelIDs; object names are the unlock keys
  Ref<Animator> acknowledgementAnimator;
  Ref<GameObject> acknowledgementGameObject;  ///< the "Unlock …?" confirmation window
  Ref<GameObject> popUpMessage;               ///< short of gold
  Ref<Text> popUpMessageText;
  Ref<GameObject> popUpMessage2;  ///< unlocked
  Ref<Text> popUpMessage2Text;
  Ref<Text> coinInfo;    ///< the gold balance
  Ref<Text> unlockInfo;  ///< the confirmation question
  /// Address of the privacy-policy page (a setting of the content).
  std::string privacyPolicyUrl;

  /// The start page's pedestal: it shows the character the player plays with (the selected
  /// character of the saved progress, one of `playedModels` by character index) while the
  /// start page is up; the showroom's turntable takes its place in the selection window.
  Ref<Transform> pedestal;
  std::vector<Ref<GameObject>> playedModels;  ///< 18 templates by character index
  Ref<Text> T_Coins;                          ///< the start page's coin balance ("STORECOINS")
  Ref<Text> T_NextLevel;                      ///< "LEVEL " and the level Play plays

  void Awake() override;
  /// Start-up: menu music, InitializeUI, the missing defaults, the chosen model on show.
  void Start() override;
  void OnDestroy() override;

  /// Stores 1 in "LevelProgression" (LoadLevel then loads build position 1).
  void ResertLevelProgression();
  void EnableCharacterSelectionWindow();
  void GoBackToMainMenu();
  /// Loads the build position stored in "LevelProgression" (default 2).
  void LoadLevel();
  void QuitGame();

  void ChangeToAmazon();
  void ChangeToBaseball();
  void ChangeToBioHaz();
  void ChangeToBoxer();
  void ChangeToClown();
  void ChangeToFlatyBoss();
  void ChangeToFootballer();
  void ChangeToGoalKeeper();
  void ChangeToHero();
  void ChangeToHockey();
  void ChangeToKarate();
  void ChangeToRepairer();
  void ChangeToRoller();
  void ChangeToSkater();
  void ChangeToSkier();
  void ChangeToTennis();
  void ChangeToVolleyBall();

  /// Opens the confirmation for the model on show, or closes it when it is showing.
  void ToggleAcknowledgement();
  /// The confirmation's yes: unlocks the model on show when the gold suffices (price equal to
  /// the balance unlocks), else shows the short-of-gold message.
  void Unlock();
  /// Closes whichever message is showing (short of gold first).
  void PopUpClose();
  /// Shows the balance, hides the unlock button, then marks each model locked or unlocked, one
  /// per frame.
  Routine InitializeUI();
  void AddGold(int amount);
  void RemoveGold(int amount);
  void PP();

  /// The model on show (the first child of spawnLocation), or null.
  GameObject* ModelOnShow() const;
  /// The character on the start page's pedestal (its first child), or null.
  GameObject* PlayedOnShow() const;
  /// Keeps the start page's balance and level in step with the saved progress (a reward
  /// paid on the menu shows at once).
  void Update() override;

 private:
  void ShowModel(ModelIDs id);
  void ShowPlayedCharacter();
  void ShowProgress();
  /// The pedestal while the start page is up, the turntable while the selection window is.
  void ShowStands(bool startPage);
  int shownCoins_ = -1, shownLevel_ = -1;
  void SpawnModel(int index);
  Routine DisableWindow(Ref<GameObject> window, float delay = 0.2f);
};

}  // namespace fr
