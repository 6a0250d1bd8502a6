#pragma once
#include <vector>

#include "level/LevelType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fr {

class PlayerScript;
class Enemy;
class GiantPlayerScript;
class CameraControls;

/// Runs one level of the game scene: builds the course of the selected level, owns the crowd
/// list, starts the runners, reads the swipes for the lead runner, and ends the level by
/// judging it and opening the complete or fail page. The crowd half (joins, losses,
/// explosions, models) lives here too. Reached through `Instance`.
class GameManager : public Component {
 public:
  using LevelType = fr::LevelType;

  static inline Ref<GameManager> Instance;
  /// A race is won by finishing in one of the first this many places.
  static constexpr int kRaceWinningRanks = 3;

  // --- the crowd and the course -------------------------------------------------------
  std::vector<Ref<PlayerScript>> player;  ///< entry 0 the lead; destroyed runners leave empty entries
  Ref<CameraControls> mainCamera;
  std::vector<Ref<Enemy>> enemies;
  bool gameEnded = false;
  bool gameStarted = false;
  std::vector<Ref<GameObject>> availableModels;  ///< one character model per index 0..17
  /// The enemy-coloured models; a level takes the one whose shirt is least like the crowd's.
  std::vector<Ref<GameObject>> EnemyModels;
  /// The race rivals' models (none: the characters'); each rival takes one whose shirt is
  /// unlike the crowd's.
  std::vector<Ref<GameObject>> RivalModels;
  std::vector<Ref<GameObject>> GiantModels;  ///< [0] course giant, [1] end giant
  std::vector<Ref<GameObject>> spawnedModel;
  bool gamePaused = false;
  float lightAmount = 1;
  std::vector<int> LevelTargets;  ///< [n-1]: target runners of level n
  int PlayersCollectedCount = 0;
  /// The level being played, read from the store once when the level is built (InitLevel);
  /// the pages of the level read it here, not from the store (Next moves the store on).
  int CurrentLevel = 1;
  /// CurrentLevel of the scene's level controller; the store's "SelectedLevel" when the scene
  /// has none (a page placed on its own).
  static int PlayingLevel();
  int CollectedStarsCount = 0;
  int CollectedCoinsCount = 0;
  Ref<GameObject> PlayerBlastEffect;
  Ref<GameObject> BombBlastEffect;  ///< the effect a bomb leaves where it goes off
  LevelType levelTypeRef = LevelType::Normal;
  std::vector<LevelType> levelTypeRefList;  ///< [n-1]: kind of level n
  Ref<GiantPlayerScript> GiantEndPlayerRef;
  int MaxPlayerRowsAvailableToShow = 4;
  Ref<GameObject> SwipeUpTriggerObj;
  Ref<GameObject> SwipeDownTriggerObj;
  bool CanMoveRight = true;
  bool CanMoveLeft = true;
  Vec2 FirstPressPos{0, 0};
  Vec2 SecondPressPos{0, 0};
  Vec2 CurrentSwipe{0, 0};
  bool pressed = false;
  float swipeTime = 0;

  /// The copy of the level content made by InitLevel (the course).
  Ref<GameObject> levelObject;
  /// Why the level's course could not be built ("" when it was): the loader's one error line.
  std::string courseError;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- the level (controller) ---------------------------------------------------------
  void InitLevel();
  void StartGame();
  void PauseGame();
  void ResumeGame();
  void JumpMainPlayer();
  void EndGame(PlayerScript* playerRef);
  Routine StopPlayer();
  void LevelCompleteCall();
  void LevelFailCall();
  void MainPlayerDestroy_EndGame();
  float GetLightAmount() const { return lightAmount; }
  /// Target runners of the level being played (0 when the content has no entry for it).
  int CurrentTarget() const;

  // --- the crowd ------------------------------------------------------------------------
  void AddPlayer(PlayerScript* playerObj);
  void AddPlayerAnimations(PlayerScript* playerObj, bool IsGiantPlayer);
  void AddGiantPlayerAnimations(GiantPlayerScript* playerObj, bool IsGiantPlayer, bool IsEndPlayer);
  void AddEnemyPlayer(Enemy* enemyScript);
  /// Waits `waitTime`, gives the runner the lowest free slot and makes it run. Run it on the
  /// controller (`StartCoroutine(JoinPlayer(r, 0))`).
  Routine JoinPlayer(Ref<PlayerScript> playerObj, float waitTime);
  void JoinPlayer(PlayerScript* playerObj);
  void AddPlayerCollectCount();
  void ShowPlayersCollectCountAnim();
  void RemovePlayerCollectCount();
  Routine PlayerDestroy(Ref<PlayerScript> playerRef, float waitTime, bool ByGiantPlayer);
  void ExplodePlayer(PlayerScript* playerRef, bool ByGiantPlayer);
  void ExplodeAllPlayer();
  void ExplodePlayer_Giant(PlayerScript* playerRef);
  void ExplodeAllPlayer_Giant();
  Routine ExplodeEnemyPlayer(Ref<PlayerScript> playerRef, float waitTime);

  /// The lead runner (crowd entry 0), or null when it is gone.
  PlayerScript* Lead() const;
  /// True once the level's end is settled: it has ended, or its lead was lost and the fail is
  /// on its way. A level ends once; later finishes and losses change nothing.
  bool LevelDecided() const;

 private:
  /// Blows one runner away; false when it was absent or already dead.
  bool Blast(PlayerScript* runner, float dz, float force);
  /// Copies `model` under `owner` (keeping the template's local offset), with its local scale
  /// `scale` on every axis and no local rotation; the copy's animator runs at speed 1.2.
  GameObject* SpawnModel(GameObject& owner, const Ref<GameObject>& model, float scale, bool startTrails);
  void PlaceBlastEffect(const Vec3& at);
  void OpenCompletePageAfter(float seconds);
  void OpenFailPageAfter(float seconds);
  /// Binds (or unbinds) the entries through which the course pieces and pages of other modules
  /// reach this controller (progress/GameHooks.h).
  void BindEntries();
  void UnbindEntries();
};

}  // namespace fr
