/*
 * Runs one level from building its course to opening its end page. Awake claims the shared
 * instance and binds callbacks to GameHooks, through which other code reaches the crowd, the
 * counters and the blasts; Start then builds the course and fills the level's texts. Update turns
 * swipes into jumps of the lead, who is slot 0 of the player list. The level is decided by EndGame
 * at the finish or by MainPlayerDestroy_EndGame after the lead is lost, and gameEnded keeps the
 * second from following the first. Lost runners leave empty slots, which later joiners fill.
 */
#include "level/GameManager.h"

#include <string>

#include "ads/AdManager.h"
#include "level/DistanceMeter.h"
#include "level/GiantEndPlayerHealthHandler.h"
#include "level/LevelCompleteHandler.h"
#include "level/LevelFailHandler.h"
#include "level/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/content/Resources.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "progress/GameHooks.h"
#include "progress/SoundManager.h"
#include "progress/StaticVariables.h"
#include "runners/CameraControls.h"
#include "runners/ChangeAnimator.h"
#include "runners/Enemy.h"
#include "runners/GiantPlayerScript.h"
#include "runners/PlayerScript.h"

namespace fr {

namespace {
// The forward spacing given to every joining runner as zDiff, whatever its row.
constexpr float kRowDistance = 0.6590163f;
constexpr float kSwipeWindow = 0.5f;
// Compared with the x of a normalized swipe, so 0.5 accepts directions less than 30 degrees from
// vertical (sin 30 = 0.5).
constexpr float kSwipeSideLimit = 0.5f;
// Far larger than the distance from a thrown runner to its blast centre, about 50 units at most,
// so the runner is well inside the blast.
constexpr float kExplosionRadius = 500.0f;
constexpr float kExplosionLift = 30.0f;

SoundManager* Sound() { return SoundManager::Instance.Get(); }

// An unset label is skipped silently, so a scene may leave out any text it does not use; Show and
// SetAnimSpeed treat missing objects and animators alike.
void SetText(const Ref<Text>& label, const std::string& s) {
  if (Text* t = label.Get()) t->text = s;
}

void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}

void SetAnimSpeed(PlayerScript& r, float speed) {
  if (Animator* a = r.anim()) a->speed = speed;
}
}  // namespace

// --- lifecycle ---------------------------------------------------------------------------------

void GameManager::Awake() {
  // The time scale is global, so a value left by earlier play would otherwise carry into this
  // level.
  Time::timeScale = 1;
  // Only the manager that finds no live instance binds the hooks; a second one leaves the first in
  // charge.
  if (!Instance) {
    Instance = this;
    BindEntries();
  }
}

void GameManager::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
  UnbindEntries();
}

// Every entry is bound with this as its owner, and UnbindEntries withdraws them by the same owner,
// so an entry added here needs its partner there. The callbacks capture this and some hand out
// addresses of its fields, so they must not outlive the manager.
void GameManager::BindEntries() {
  using H = GameHooks;
  H::CharacterModels.Bind(this, [this] { return &availableModels; });
  H::CrowdExplodes.Bind(this, [this] { ExplodeAllPlayer(); });
  // Passing false marks the loss as not the giant's doing: the throw is the stronger one, and
  // PlayerDestroy takes the runner off the collected count.
  H::RunnerExplodes.Bind(this, [this](PlayerScript* r) { ExplodePlayer(r, false); });
  H::GiantCrushesCrowd.Bind(this, [this] { ExplodeAllPlayer_Giant(); });
  H::GiantCrushesRunner.Bind(this, [this](PlayerScript* r) { ExplodePlayer_Giant(r); });
  // No throw here: with a wait of 0 the runner goes straight to its blast effect and removal.
  H::RunnerFalls.Bind(this, [this](Ref<PlayerScript> r) { StartCoroutine(PlayerDestroy(r, 0, false)); });
  H::RivalBlowsUp.Bind(this,
                       [this](Ref<PlayerScript> r, float delay) { StartCoroutine(ExplodeEnemyPlayer(r, delay)); });
  H::RunnerJoins.Bind(this, [this](Ref<PlayerScript> r) { StartCoroutine(JoinPlayer(r, 0)); });
  H::CrowdCounted.Bind(this, [this] { AddPlayerCollectCount(); });
  // Scheduled by name, and LevelDecided asks IsInvoking for the same name, so the level already
  // counts as decided while this delay runs. Changing the string in one place only would break
  // that link.
  H::LeadLost.Bind(this, [this](float delay) { Invoke("MainPlayerDestroy_EndGame", delay); });
  H::StarCollected.Bind(this, [this] {
    CollectedStarsCount += 1;
    UIManager* ui = UIManager::Instance.Get();
    if (!ui) return;
    // The icon of this star, counting from 0; a course with more stars than icons lights none.
    const int icon = CollectedStarsCount - 1;
    if (icon >= 0 && icon < int(ui->stars.size())) Show(ui->stars[size_t(icon)], true);
    ui->StarCollectBarAnim();
  });
  H::CoinCollected.Bind(this, [this] { CollectedCoinsCount += 1; });
  H::ResumeLevel.Bind(this, [this] { ResumeGame(); });
  H::LevelPaused.Bind(this, [this] { return gamePaused; });
  H::LightAmount.Bind(this, [this] { return GetLightAmount(); });
  H::Lead.Bind(this, [this] { return Lead(); });
  H::BombBlastEffect.Bind(this, [this] { return BombBlastEffect.Get(); });
  H::PlayerBlastEffect.Bind(this, [this] { return PlayerBlastEffect.Get(); });
  // Gives out the address of the flag and not its value, so the caller can change it as well as
  // read it.
  H::SideFree.Bind(this, [this](bool right) { return right ? &CanMoveRight : &CanMoveLeft; });
  // These are addresses of live fields: a reader sees later changes without a new binding, and the
  // fields must stay where they are while the binding lasts.
  H::Level.Bind(this, LevelView{.started = &gameStarted,
                                .ended = &gameEnded,
                                .canMoveLeft = &CanMoveLeft,
                                .canMoveRight = &CanMoveRight,
                                .maxRowsShown = &MaxPlayerRowsAvailableToShow,
                                .level = &CurrentLevel,
                                .crowd = &player,
                                .giantEnd = &GiantEndPlayerRef,
                                .owner = {}});
  H::RunnerEnters.Bind(this, [this](PlayerScript* r) { AddPlayer(r); });
  H::DownRunnerDressed.Bind(this, [this](PlayerScript* r, bool giant) { AddPlayerAnimations(r, giant); });
  H::GiantDressed.Bind(this, [this](GiantPlayerScript* g, bool giant, bool endGiant) {
    // Stored before the body is made, so the giant is known through the level view even if no
    // model can be spawned for it.
    GiantEndPlayerRef = g;
    AddGiantPlayerAnimations(g, giant, endGiant);
  });
  H::RivalEnters.Bind(this, [this](Enemy* e) { AddEnemyPlayer(e); });
}

void GameManager::UnbindEntries() {
  using H = GameHooks;
  H::CharacterModels.Unbind(this);
  H::CrowdExplodes.Unbind(this);
  H::RunnerExplodes.Unbind(this);
  H::GiantCrushesCrowd.Unbind(this);
  H::GiantCrushesRunner.Unbind(this);
  H::RunnerFalls.Unbind(this);
  H::RivalBlowsUp.Unbind(this);
  H::RunnerJoins.Unbind(this);
  H::CrowdCounted.Unbind(this);
  H::LeadLost.Unbind(this);
  H::StarCollected.Unbind(this);
  H::CoinCollected.Unbind(this);
  H::ResumeLevel.Unbind(this);
  H::LevelPaused.Unbind(this);
  H::LightAmount.Unbind(this);
  H::Lead.Unbind(this);
  H::BombBlastEffect.Unbind(this);
  H::PlayerBlastEffect.Unbind(this);
  H::SideFree.Unbind(this);
  H::Level.Unbind(this);
  H::RunnerEnters.Unbind(this);
  H::DownRunnerDressed.Unbind(this);
  H::GiantDressed.Unbind(this);
  H::RivalEnters.Unbind(this);
}

void GameManager::Start() {
  CanMoveRight = CanMoveLeft = true;
  mainCamera = CameraControls::Instance;
  // Has to run before the ad actions below, which take the CurrentLevel it sets.
  InitLevel();
  if (SoundManager* s = Sound()) s->PlayBGMusicOne();
  if (AdManager* ads = AdManager::instance.Get()) ads->RunActions(PageType::InGame, CurrentLevel, 0);
}

// The lead is whoever holds slot 0. The result is null both for an empty crowd and after the lead
// has been removed, so callers must check it.
PlayerScript* GameManager::Lead() const { return player.empty() ? nullptr : player.front().Get(); }

// Before a manager exists, or after it is gone, the selected level stands in for the one being
// played.
int GameManager::PlayingLevel() {
  if (const GameManager* gm = Instance.Get()) return gm->CurrentLevel;
  return StaticVariables::_iSelectedLevel;
}

// Levels count from 1 and the list from 0, so level 3 reads entry 2. A level outside the list gets
// a target of 0, which a collected count of 0 already meets.
int GameManager::CurrentTarget() const {
  const int i = CurrentLevel - 1;
  return i >= 0 && i < int(LevelTargets.size()) ? LevelTargets[size_t(i)] : 0;
}

// Resets the counters, builds the course, then looks up the level's kind and target and sets the
// texts, help box and row limit from them. Each stage needs the one before it, and a failure ends
// the method there, keeping what was already done.
void GameManager::InitLevel() {
  CollectedStarsCount = CollectedCoinsCount = PlayersCollectedCount = 0;
  // A store from an older build, or edited by hand, may hold a level with no course.
  StaticVariables::KeepLevelsInRange();
  // Read only after the range has been enforced, since the number goes into both the course path
  // and the list lookups.
  const int n = StaticVariables::_iSelectedLevel;
  CurrentLevel = n;
  const std::string path = "New levels/Level_" + std::to_string(n);
  // A course file that does not load is told once, with the file, object path and field the
  // loader names, and nothing of it is built.
  try {
    // Cleared first, so that after this block a non-empty courseError means this level's course
    // failed to load.
    courseError.clear();
    levelObject = Engine::Get().Instantiate(Resources::LoadOrThrow(path));
    // The course is built once per level: its template would otherwise stay for the whole
    // session, one per level played (a 65-level session kept all 65).
    Resources::Release(path);
  } catch (const ContentError& e) {
    courseError = e.what();
    if (!Log::Contains(courseError)) Log::Error(courseError);  // a cause logged already is not told twice
    return;
  }

  const size_t index = size_t(n - 1);
  // The n < 1 test matters because index is unsigned: n = 0 would wrap to a huge value instead of
  // -1. Both lists must cover the level, as both are read at the same index.
  if (n < 1 || index >= levelTypeRefList.size() || index >= LevelTargets.size()) {
    Log::Error("GameManager: no kind or target for level " + std::to_string(n));
    return;
  }
  levelTypeRef = levelTypeRefList[index];
  const int target = LevelTargets[index];

  UIManager* ui = UIManager::Instance.Get();
  if (!ui) return;
  // Race and bonus levels hide the crowd counter; the other kinds show it.
  Show(ui->G_CharacterCountObj, levelTypeRef != LevelType::Race && levelTypeRef != LevelType::BonusLevel);
  SetText(ui->T_PlayAreaLevelNo, "LEVEL " + std::to_string(n));
  SetText(ui->T_PlayerTargetCount, std::to_string(PlayersCollectedCount) + "/" + std::to_string(target));
  SetText(ui->T_TargetCount, std::to_string(target));
  SetText(ui->T_TargetCount_GroupType, std::to_string(target));

  // The array order is what showBox counts by: showBox(1) shows the second box and hides the other
  // three, so one box at most is visible.
  const Ref<GameObject>* boxes[] = {&ui->G_HelpBoxType1, &ui->G_HelpBoxType2, &ui->G_HelpBoxType3, &ui->G_HelpBoxType4};
  auto showBox = [&](int which) {
    for (int b = 0; b < 4; ++b) Show(*boxes[b], b == which);
  };
  // The first help box serves collecting levels and giant fights: its words follow the kind.
  auto helpSays = [&](const char* words) {
    // Each link is checked, so a box without a HelpText child or a Text on it simply keeps its own
    // words.
    if (GameObject* box = ui->G_HelpBoxType1.Get())
      if (Transform* label = box->transform().Find("HelpText"))
        if (Text* t = label->gameObject().GetComponent<Text>()) t->text = words;
  };
  // Runs after the general texts are set, because the race case replaces the target number written
  // above. Bonus and group levels set no row limit, so the field keeps the value it had.
  switch (levelTypeRef) {
    case LevelType::Normal:
      SetText(ui->T_Desc, "PLAYERS");
      helpSays("COLLECT THE RUNNERS");
      showBox(0);
      MaxPlayerRowsAvailableToShow = 4;
      break;
    case LevelType::Race:
      // A race is won by the rank, not by a crowd: the pop-up asks for a place in the first
      // three, not for the level's count of runners.
      SetText(ui->T_TargetTitle, "RACE");
      SetText(ui->T_TargetCount, "TOP " + std::to_string(kRaceWinningRanks));
      SetText(ui->T_Desc, "FINISH IN THE FIRST THREE");
      showBox(1);
      MaxPlayerRowsAvailableToShow = 1;
      break;
    case LevelType::EnemyAttack:
      SetText(ui->T_Desc, "PLAYERS TO KILL GIANT ENEMY");
      helpSays("COLLECT RUNNERS TO BEAT THE GIANT");
      showBox(0);
      MaxPlayerRowsAvailableToShow = 6;
      break;
    case LevelType::BonusLevel:
      SetText(ui->T_Desc, "PLAYERS AND KILL GIANT ENEMY");
      showBox(2);
      break;
    case LevelType::Group:
      showBox(3);
      break;
  }
}

void GameManager::Update() {
  // Moves the smoothing 1% of the way to zero on each frame, so 1.0 becomes 0.99, then 0.9801: it
  // fades out and does not stop at once. The step is per frame, not per second.
  if (gameEnded)
    if (CameraControls* cam = mainCamera.Get()) cam->cameraSmoothing = Lerp(cam->cameraSmoothing, 0.0f, 0.01f);

  // Swipes for the lead runner: released within 0.5 s of the press, on the ground.
  PlayerScript* lead = Lead();
  if (!lead) return;
  // Counted before the grounded check, so time spent in the air still uses up the swipe window.
  if (pressed) swipeTime += Time::deltaTime;
  if (!lead->grounded) return;
  if (Input::GetMouseButtonDown(0)) {
    FirstPressPos = Input::mousePosition();
    swipeTime = 0;
    pressed = true;
  } else if (swipeTime >= kSwipeWindow) {
    // A late release is dropped here without clearing pressed or swipeTime; the next press on the
    // ground resets both.
    return;
  }
  if (!Input::GetMouseButtonUp(0)) return;
  SecondPressPos = Input::mousePosition();
  const Vec2 d = SecondPressPos - FirstPressPos;
  // A release at the press point has zero length, which cannot be normalized. The zero vector used
  // in its place has y = 0 and so matches neither swipe below.
  CurrentSwipe = glm::length(d) > 0 ? glm::normalize(d) : Vec2(0);
  const float x = CurrentSwipe.x, y = CurrentSwipe.y;
  // A swipe of (30, 100) normalizes to about (0.29, 0.96) and counts as up; (100, 100) gives x of
  // about 0.71 and is ignored.
  const bool vertical = x > -kSwipeSideLimit && x < kSwipeSideLimit;
  if (y > 0 && vertical) {
    JumpMainPlayer();
    // The lead is looked up again after the jump has been started, and the trigger object is
    // placed 0.2 behind it on z.
    if (GameObject* t = SwipeUpTriggerObj.Get())
      if (PlayerScript* l = Lead())
        Engine::Get().Instantiate(*t, l->transform().position() - Vec3(0, 0, 0.2f), Quat(1, 0, 0, 0));
  } else if (y < 0 && vertical) {
    if (GameObject* t = SwipeDownTriggerObj.Get())
      Engine::Get().Instantiate(*t, lead->transform().position(), Quat(1, 0, 0, 0));
  }
  pressed = false;
  swipeTime = 0;
}

// --- the level ---------------------------------------------------------------------------------

void GameManager::JumpMainPlayer() {
  // Only a living runner marked as the lead jumps; the crowd's followers are not told from here.
  PlayerScript* lead = Lead();
  if (lead && !lead->PlayerDied && lead->IsMainPlayer) StartCoroutine(lead->Jump());
}

// Sets everyone waiting at the start running, once: AddPlayer and AddEnemyPlayer put runners in
// with canMove off. Runners who join during play are started by JoinPlayer instead.
void GameManager::StartGame() {
  if (gameStarted) return;
  gameStarted = true;
  for (auto& r : player)
    if (PlayerScript* p = r.Get()) {
      p->canMove = true;
      if (Animator* a = p->anim()) a->SetBool("CanRun", true);
    }
  for (auto& r : enemies)
    if (Enemy* e = r.Get()) {
      e->canMove = true;
      if (Animator* a = e->playerAnimator.Get()) a->SetBool("CanRun", true);
    }
}

void GameManager::PauseGame() {
  // A second pause must not take the frozen speed (0) as the one to restore: a runner already
  // frozen by the first keeps the speed it had before it.
  const bool alreadyPaused = gamePaused;
  gamePaused = true;
  for (auto& r : player)
    if (PlayerScript* p = r.Get()) {
      p->canMove = false;
      // A runner without an animator is given 1.2, the speed SpawnModel sets on a new body, so a
      // later resume has a usable value.
      const float speed = p->anim() ? p->anim()->speed : 1.2f;
      // Must come before the speed is set to 0. The first pause stores 1.2; a second reads 0 and
      // stores nothing, while a runner animated since the first, at 1.2, is still recorded.
      if (!alreadyPaused || speed != 0) p->PlayerAnimSpeedTemp = speed;
      SetAnimSpeed(*p, 0);
      if (Rigidbody* rb = p->body()) rb->constraints = RigidbodyConstraints::FreezeAll;
    }
}

// Undoes PauseGame from the saved speeds. The bodies get FreezeRotation back, not full freedom, so
// physics cannot tip the runners over. It does not undo the kinematic switch made by StopPlayer.
void GameManager::ResumeGame() {
  for (auto& r : player)
    if (PlayerScript* p = r.Get()) {
      p->canMove = true;
      SetAnimSpeed(*p, p->PlayerAnimSpeedTemp);
      if (Rigidbody* rb = p->body()) rb->constraints = RigidbodyConstraints::FreezeRotation;
    }
  gamePaused = false;
}

bool GameManager::LevelDecided() const {
  // Ended by the finish or by the lead's loss, or the lead already lost (thrown, fallen, caught)
  // with its fail on the way.
  if (gameEnded || IsInvoking("MainPlayerDestroy_EndGame")) return true;
  // An empty slot 0 means the lead was removed, which counts as lost; a crowd that never had
  // anyone in it does not.
  return !player.empty() && (!player.front() || player.front()->PlayerDied);
}

// Decides the level at the finish by its kind: crowd levels compare the collected count with the
// target, races use the lead's rank, and attack levels hand the result to the giant's health bar.
// A failure returns from inside the switch after scheduling the fail page, so only wins reach the
// complete page at the end. Which runner crossed makes no difference.
void GameManager::EndGame(PlayerScript* playerRef) {
  (void)playerRef;
  // A level ends once: a runner crossing the finish after the level was decided (the lead lost
  // a moment before, a thrown runner landing past the line) opens no second page.
  if (LevelDecided()) {
    Log::Info("GameManager: finish crossed after the level was decided; nothing more");
    return;
  }
  const int target = CurrentTarget();
  const int collected = PlayersCollectedCount;
  if (SoundManager* s = Sound()) {
    if (CollectedStarsCount == 3)
      s->PlaySound(10);
    else if (CollectedStarsCount == 2)
      s->PlaySound(9);
    else if (CollectedStarsCount == 1)
      s->PlaySound(8);
    s->PlayEndSound();
  }
  mainCamera = Engine::Get().FindObjectOfType<CameraControls>();
  Log::Info("GameManager: finish, collected " + std::to_string(collected) + " of " + std::to_string(target));

  switch (levelTypeRef) {
    case LevelType::Normal:
    case LevelType::BonusLevel:
    case LevelType::Group:
      // PauseGame freezes the crowd at once, and StopPlayer follows 0.1 s later with the camera
      // move and confetti. Setting gameEnded makes later finish crossings and a pending loss of
      // the lead do nothing.
      PauseGame();
      StartCoroutine(StopPlayer());
      gameEnded = true;
      if (collected < target) {
        if (SoundManager* s = Sound()) s->PlayFailSound();
        OpenFailPageAfter(0.1f);
        return;
      }
      break;
    case LevelType::Race: {
      PauseGame();
      StartCoroutine(StopPlayer());
      gameEnded = true;
      PlayerScript* lead = Lead();
      DistanceMeter* meter = lead ? lead->GetComponent<DistanceMeter>() : nullptr;
      // Without a distance meter on the lead the rank falls back to 1, which counts as a win.
      const int rank = meter ? meter->positionInRace : 1;
      if (rank > kRaceWinningRanks) {
        if (SoundManager* s = Sound()) s->PlayFailSound();
        OpenFailPageAfter(0.1f);
        return;
      }
      // Handed over before the page is scheduled, so the rank is in place when the page opens.
      if (LevelCompleteHandler* page = LevelCompleteHandler::Instance.Get()) page->RacePosition = rank;
      break;
    }
    case LevelType::EnemyAttack: {
      // The fight still has to be played out, but the finish is already decided: from here a dead
      // lead must not schedule a fail of its own in PlayerDestroy.
      gameEnded = true;
      if (CameraControls* cam = mainCamera.Get())
        if (auto* a = cam->GetComponent<Animator>()) a->SetTrigger("EndGameAttack");
      for (size_t i = 0; i < player.size(); ++i)
        if (PlayerScript* p = player[i].Get()) {
          p->canMove = false;
          p->canMoveForward = false;
          p->MoveToGiantPlayerTargetPos = true;
          // The attack point is the slot number, so empty slots leave their points unused: with
          // slot 2 empty, the runners go to points 0, 1, 3 and so on.
          p->PlayerAttackPointIndex = int(i);
        }
      GiantEndPlayerHealthHandler* health = GiantEndPlayerHealthHandler::Instance.Get();
      if (!health) {
        Log::Error("GameManager: an attack level without the giant's health bar cannot be decided");
        return;
      }
      // The giant keeps the share of the target that was not collected: 15 of 20 leaves 0.25, and
      // a full crowd leaves 0. The branch also keeps a target of 0 from being divided by when the
      // count is not below it. The value is set before AttackEnemy starts the fight.
      health->FinalHealthValue = collected < target ? 1.0f - float(collected) / float(target) : 0.0f;
      health->AttackEnemy();
      return;
    }
  }
  // Reached only by wins of the crowd and race kinds.
  OpenCompletePageAfter(3.0f);
}

// Runs beside the page's own delay. Making the bodies kinematic stops physics from moving the
// runners after the level has ended.
Routine GameManager::StopPlayer() {
  co_await Seconds(0.1f);
  if (CameraControls* cam = mainCamera.Get())
    if (auto* a = cam->GetComponent<Animator>()) a->SetTrigger("End Game");
  if (PlayerScript* lead = Lead()) {
    if (ParticleSystem* fx = lead->confettiEffect.Get()) fx->Play();
    if (ParticleSystem* fx = lead->fallingConfetti.Get()) fx->Play();
  }
  for (auto& r : player)
    if (PlayerScript* p = r.Get()) {
      p->canMove = false;
      if (Rigidbody* rb = p->body()) rb->isKinematic = true;
      SetAnimSpeed(*p, 0);
    }
}

void GameManager::LevelCompleteCall() {
  for (auto& r : player)
    if (PlayerScript* p = r.Get())
      if (Animator* a = p->anim()) a->SetTrigger("Fun");
  OpenCompletePageAfter(4.0f);
}

// Throws every runner still alive with the giant's variant, which leaves the collected count
// alone. Their removal comes after 2 s, so the fail page at 3 s opens when they are already gone.
void GameManager::LevelFailCall() {
  for (auto& r : player)
    if (PlayerScript* p = r.Get(); p && !p->PlayerDied) ExplodePlayer(p, true);
  if (SoundManager* s = Sound()) s->PlayFailSound();
  OpenFailPageAfter(3.0f);
}

// The delayed end after losing the lead, started by name from the LeadLost hook or PlayerDestroy.
// It freezes the rest of the crowd where it stands, then opens the fail page.
void GameManager::MainPlayerDestroy_EndGame() {
  // The finish decided the level first (a follower crossed as the lead was lost): its page
  // stands, and no fail page follows it.
  if (gameEnded) return;
  if (SoundManager* s = Sound()) s->PlayEndSound();
  gamePaused = true;
  for (auto& r : player)
    if (PlayerScript* p = r.Get()) {
      p->canMove = false;
      if (Rigidbody* rb = p->body()) {
        rb->constraints = RigidbodyConstraints::FreezeAll;
        rb->isKinematic = true;
      }
      SetAnimSpeed(*p, 0);
    }
  gameEnded = true;
  if (SoundManager* s = Sound()) s->PlayFailSound();
  OpenFailPageAfter(0.1f);
}

void GameManager::OpenCompletePageAfter(float seconds) {
  LevelCompleteHandler* page = LevelCompleteHandler::Instance.Get();
  if (!page) {
    Log::Error("GameManager: the scene has no level complete page");
    return;
  }
  // Any rating prompt the ad manager schedules comes first; it calls back exactly once.
  if (AdManager* ads = AdManager::instance.Get()) {
    // The callback may come much later, so it holds a Ref and looks the page up again instead of
    // keeping the raw pointer, which could be stale by then.
    Ref<LevelCompleteHandler> target(page);
    ads->ShowRatePopWithCallback(CurrentLevel, [target, seconds] {
      if (LevelCompleteHandler* p = target.Get()) p->Invoke("Open", seconds);
    });
    return;
  }
  page->Invoke("Open", seconds);
}

void GameManager::OpenFailPageAfter(float seconds) {
  if (LevelFailHandler* page = LevelFailHandler::Instance.Get())
    page->Invoke("Open", seconds);
  else
    Log::Error("GameManager: the scene has no level fail page");
}

// --- the crowd ---------------------------------------------------------------------------------

GameObject* GameManager::SpawnModel(GameObject& owner, const Ref<GameObject>& model, float scale, bool startTrails) {
  // An unset model is reported with the owner's path, and the owner then goes without a new body.
  GameObject* tmpl = model.Get();
  if (!tmpl) {
    Log::Error("GameManager: no character model for '" + owner.Path() + "'");
    return nullptr;
  }
  GameObject* copy = Engine::Get().Instantiate(*tmpl, &owner);
  copy->transform().localScale = Vec3(scale);
  copy->transform().localRotation = Quat(1, 0, 0, 0);
  // The search includes inactive children, so an animator on a switched-off part is found too.
  if (Animator* a = copy->GetComponentInChildren<Animator>(true)) a->speed = 1.2f;
  if (startTrails)
    if (auto* ca = copy->GetComponent<ChangeAnimator>()) ca->StartCoroutine(ca->EnableTrails());
  return copy;
}

namespace {
/// The shirt colour of a model: its part named "body" (black when it has none).
Color ShirtOf(const GameObject* model) {
  if (!model) return {0, 0, 0, 1};
  for (const MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true))
    if (r->gameObject().name == "body") return r->color;
  return {0, 0, 0, 1};
}
// Straight-line distance in RGB, ignoring alpha. A difference of 0.3 in each channel gives about
// 0.52 and passes the limit below; 0.2 in each gives about 0.35 and does not.
float ColourDistance(const Color& a, const Color& b) { return glm::length(Vec3(a.r - b.r, a.g - b.g, a.b - b.b)); }
/// Shirts at least this far apart read as different teams at a glance.
constexpr float kDistinctShirts = 0.45f;

// A selected index outside the list falls back to the first model. The empty Ref is static because
// the function returns a reference, which must outlive the call.
const Ref<GameObject>& CrowdModel(const GameManager& gm) {
  static const Ref<GameObject> none;
  int selected = StaticVariables::_iSelectedPlayer;
  if (selected < 0 || selected >= int(gm.availableModels.size())) selected = 0;
  return gm.availableModels.empty() ? none : gm.availableModels[size_t(selected)];
}

const Ref<GameObject>& CharacterModel(const GameManager& gm, bool enemyColoured) {
  static const Ref<GameObject> none;
  if (!enemyColoured) return CrowdModel(gm);
  if (gm.EnemyModels.empty()) return none;
  // The enemy look least like the crowd's shirt (the first on a tie).
  const Color crowd = ShirtOf(CrowdModel(gm).Get());
  size_t best = 0;
  for (size_t i = 1; i < gm.EnemyModels.size(); ++i)
    if (ColourDistance(ShirtOf(gm.EnemyModels[i].Get()), crowd) >
        ColourDistance(ShirtOf(gm.EnemyModels[best].Get()), crowd) + 1e-4f)
      best = i;
  return gm.EnemyModels[best];
}

void TakeModel(PlayerScript& r, GameObject* copy) {
  // With no new body the runner keeps the references it already had.
  if (!copy) return;
  r.playerBody = copy;
  r.playerAnimator = copy->GetComponentInChildren<Animator>(true);
}
}  // namespace

// Puts a runner in the crowd at load time, standing still until StartGame. The first one added
// takes slot 0 and becomes the lead, with a larger body and the camera on it, so the order of
// arrival matters.
void GameManager::AddPlayer(PlayerScript* playerObj) {
  if (!playerObj) return;
  player.emplace_back(playerObj);
  const size_t i = player.size() - 1;
  playerObj->canMove = false;
  playerObj->PlayerDied = false;
  GameObject* copy = SpawnModel(playerObj->gameObject(), CharacterModel(*this, playerObj->IsEnemyPlayer), 0.4f, true);
  TakeModel(*playerObj, copy);
  // Recorded even when null, so each call adds exactly one entry.
  spawnedModel.emplace_back(copy);
  if (i == 0) {
    playerObj->IsMainPlayer = true;
    if (copy) copy->transform().localScale = Vec3(0.5f);
    if (CameraControls* cam = CameraControls::Instance.Get()) cam->SetPlayer(playerObj);
  }
}

// Gives a runner a body without adding it to the player list; it gets a slot later if JoinPlayer
// is called for it.
void GameManager::AddPlayerAnimations(PlayerScript* playerObj, bool IsGiantPlayer) {
  if (!playerObj) return;
  TakeModel(*playerObj, SpawnModel(playerObj->gameObject(), CharacterModel(*this, playerObj->IsEnemyPlayer),
                                   IsGiantPlayer ? 1.4f : 0.4f, true));
}

void GameManager::AddGiantPlayerAnimations(GiantPlayerScript* playerObj, bool IsGiantPlayer, bool IsEndPlayer) {
  if (!playerObj) return;
  // GiantModels is read by position: entry 1 for the giant at the end, entry 0 for the others. A
  // shorter list yields the empty Ref, which SpawnModel reports.
  const size_t which = IsEndPlayer ? 1 : 0;
  static const Ref<GameObject> none;
  const Ref<GameObject>& model = which < GiantModels.size() ? GiantModels[which] : none;
  if (GameObject* copy = SpawnModel(playerObj->gameObject(), model, IsGiantPlayer ? 1.4f : 0.4f, false)) {
    playerObj->playerBody = copy;
    playerObj->playerAnimator = copy->GetComponentInChildren<Animator>(true);
  }
}

void GameManager::AddEnemyPlayer(Enemy* enemyScript) {
  if (!enemyScript) return;
  enemies.emplace_back(enemyScript);
  enemyScript->canMove = false;
  // The random draw below needs at least one model, so with none available the rival is listed but
  // gets no body here.
  if (availableModels.empty()) return;
  const int k = Random::Range(0, int(availableModels.size()) - 1);
  Ref<GameObject> model = availableModels[size_t(k)];
  if (!RivalModels.empty()) {
    // The k-th rival look, or the next one whose shirt is unlike the crowd's.
    const Color crowd = ShirtOf(CrowdModel(*this).Get());
    const size_t n = RivalModels.size();
    // The starting look also serves as the fallback when no shirt is different enough.
    model = RivalModels[size_t(k) % n];
    // Tries each look once, wrapping round: with k = 6 and 4 looks it goes 2, 3, 0, 1 and stops at
    // the first distinct shirt.
    for (size_t step = 0; step < n; ++step) {
      const Ref<GameObject>& m = RivalModels[(size_t(k) + step) % n];
      if (ColourDistance(ShirtOf(m.Get()), crowd) >= kDistinctShirts) {
        model = m;
        break;
      }
    }
  }
  if (GameObject* copy = SpawnModel(enemyScript->gameObject(), model, 0.4f, false)) {
    enemyScript->playerBody = copy;
    enemyScript->playerAnimator = copy->GetComponentInChildren<Animator>(true);
  }
}

// Gives a runner a place in the crowd behind the lead, works out its offsets from the slot number,
// then starts it through the other JoinPlayer.
Routine GameManager::JoinPlayer(Ref<PlayerScript> playerObj, float waitTime) {
  co_await Seconds(waitTime);
  // Resolved after the wait, because the runner may have been destroyed in the meantime.
  PlayerScript* p = playerObj.Get();
  if (!p) co_return;
  size_t k = 0;
  // The search starts at 1, as slot 0 belongs to the lead and a follower must not become the lead
  // by filling it. That also lets k = 0 mean that no gap was found.
  for (size_t i = 1; i < player.size(); ++i)
    if (!player[i]) {
      k = i;
      break;
    }
  if (k == 0) {
    player.push_back(playerObj);
    k = player.size() - 1;
  } else {
    player[k] = playerObj;
  }
  // Followers count from 0 and stand three to a row: slot 5 gives index 4, row 2, column 1. Column
  // 0 is the middle, 1 the negative x side and 2 the positive.
  p->PlayerIndex = int(k) - 1;
  p->PlayerRow = p->PlayerIndex / 3 + 1;
  const int column = p->PlayerIndex % 3;
  if (column == 0)
    p->xDiff = 0;
  else if (column == 1)
    p->xDiff = -(0.25f + 0.1f * float(Random::Range(1, 5)));
  else
    p->xDiff = 0.25f + 0.1f * float(Random::Range(1, 4));
  p->zDiff = kRowDistance;
  if (column == 2) {
    // Mirror the left runner of the same row, so the row is symmetric.
    for (size_t i = 1; i < player.size(); ++i)
      if (PlayerScript* other = player[i].Get(); other && other->PlayerIndex + 1 == p->PlayerIndex) {
        p->xDiff = -other->xDiff;
        break;
      }
  }
  p->MoveToTargetPos = true;
  JoinPlayer(p);
}

// The part of joining that takes effect at once. It clears PlayerDied, without which Blast would
// refuse to throw this runner later.
void GameManager::JoinPlayer(PlayerScript* playerObj) {
  if (!playerObj) return;
  playerObj->canMove = true;
  playerObj->PlayerDied = false;
  playerObj->canMoveForward = true;
  // Takes the lead's current speed as both the present and the default one, so the newcomer
  // neither lags behind nor overtakes. With no lead it keeps its own.
  if (PlayerScript* lead = Lead())
    playerObj->forwardMoveSpeed = playerObj->defaultForwardMoveSpeed = lead->forwardMoveSpeed;
  playerObj->transform().localRotation = Quat(1, 0, 0, 0);
  if (Animator* a = playerObj->anim()) a->SetBool("CanRun", true);
}

void GameManager::AddPlayerCollectCount() {
  ++PlayersCollectedCount;
  if (UIManager* ui = UIManager::Instance.Get()) ++ui->PlayersCollectedCountTemp;
  // Each pick-up restarts the 0.2 s wait, so a quick run is shown once: three runners taken 0.1 s
  // apart give a single "+3". The total itself is raised at once.
  CancelInvoke("ShowPlayersCollectCountAnim");
  Invoke("ShowPlayersCollectCountAnim", 0.2f);
}

void GameManager::ShowPlayersCollectCountAnim() {
  UIManager* ui = UIManager::Instance.Get();
  if (!ui) return;
  if (Text* t = ui->T_CollectCount.Get()) {
    t->text = "+" + std::to_string(ui->PlayersCollectedCountTemp);
    // Switching the label off and on makes it go through enabling again, so whatever runs on
    // enable restarts even if the label was still showing.
    t->gameObject().SetActive(false);
    t->gameObject().SetActive(true);
  }
  // Cleared once shown, so the next "+n" counts only new runners.
  ui->PlayersCollectedCountTemp = 0;
  if (Text* t = ui->T_PlayerTargetCount.Get()) {
    t->text = std::to_string(PlayersCollectedCount) + "/" + std::to_string(CurrentTarget());
    if (GameObject* panel = t->gameObject().parent()) {
      // An earlier punch may still be running; it is stopped and the scale reset, so quick
      // pick-ups do not build on a half-finished size.
      Tween::Stop(*panel);
      panel->transform().localScale = Vec3(1.5f);
      Tween::PunchScale(*panel, Vec3(0.3f, 0.3f, 0), TweenArgs{.time = 1, .isLocal = true, .ignoreTimeScale = true});
    }
  }
}

// Updates the label directly, without the delay or the punch that gains get.
void GameManager::RemovePlayerCollectCount() {
  --PlayersCollectedCount;
  if (UIManager* ui = UIManager::Instance.Get())
    SetText(ui->T_PlayerTargetCount, std::to_string(PlayersCollectedCount) + "/" + std::to_string(CurrentTarget()));
}

void GameManager::PlaceBlastEffect(const Vec3& at) {
  if (GameObject* fx = PlayerBlastEffect.Get()) {
    GameObject* copy = Engine::Get().Instantiate(*fx, at, Quat(1, 0, 0, 0));
    copy->transform().localScale = Vec3(0.5f);
    Engine::Get().Destroy(copy, 3.0f);
  }
}

// Removes a runner for good: blast effect, empty slot, then the object itself. Losing the lead
// schedules the end of the level, while a lost follower lowers the count unless the giant took it.
Routine GameManager::PlayerDestroy(Ref<PlayerScript> playerRef, float waitTime, bool ByGiantPlayer) {
  co_await Seconds(waitTime);
  PlayerScript* p = playerRef.Get();
  if (!p) co_return;
  PlaceBlastEffect(p->transform().position());
  for (auto& r : player)
    if (r.Get() == p) r.Reset();
  // The 0.2 s delay keeps the object alive for the use of p below.
  Engine::Get().Destroy(&p->gameObject(), 0.2f);
  if (p->IsMainPlayer) {
    // A level already decided (the giant's last blow) fails once, through its own end.
    if (!gameEnded) Invoke("MainPlayerDestroy_EndGame", 2.0f);
  } else if (!ByGiantPlayer) {
    RemovePlayerCollectCount();
  }
}

namespace {
/// Marks the runner dead and throws it: an explosion centred behind (dz > 0) or ahead (dz < 0)
/// of it, with a random sideways scatter, on the rigid body of the runner or its parent.
void Throw(PlayerScript& runner, float dz, float force) {
  runner.canMove = false;
  runner.PlayerDied = true;
  runner.canMoveForward = false;
  if (Animator* a = runner.anim()) a->SetBool("PowerHit", true);
  if (Rigidbody* rb = runner.body()) {
    // The constraints set while running or paused would hold the body back, so they are lifted
    // before the force is applied.
    rb->constraints = RigidbodyConstraints::None;
    const float r = float(Random::Range(-3, 2));
    // The centre lies 1 below the runner and up to 3 to one side: with r = 2 and dz = 50 it is at
    // the runner's position minus (2, 1, 50), pushing it forward.
    rb->AddExplosionForce(force, runner.transform().position() - Vec3(r, 1, dz), kExplosionRadius, kExplosionLift);
  }
}
}  // namespace

// Returns true only for the throw that kills the runner. Callers start PlayerDestroy on true
// alone, so overlapping blasts cannot remove or count off the same runner twice.
bool GameManager::Blast(PlayerScript* runner, float dz, float force) {
  if (!runner || runner->PlayerDied) return false;
  Throw(*runner, dz, force);
  return true;
}

void GameManager::ExplodePlayer(PlayerScript* playerRef, bool ByGiantPlayer) {
  // With dz = 0 the giant's blast is centred below the runner and pushes mostly up; the other is
  // centred 50 behind it and drives it forward harder.
  const float dz = ByGiantPlayer ? 0.0f : 50.0f;
  const float force = ByGiantPlayer ? 250.0f : 450.0f;
  if (Blast(playerRef, dz, force)) StartCoroutine(PlayerDestroy(Ref<PlayerScript>(playerRef), 2, ByGiantPlayer));
}

void GameManager::ExplodeAllPlayer() {
  for (size_t i = 0; i < player.size(); ++i)
    if (PlayerScript* p = player[i].Get(); Blast(p, 50, 450)) StartCoroutine(PlayerDestroy(player[i], 2, false));
}

void GameManager::ExplodePlayer_Giant(PlayerScript* playerRef) {
  if (Blast(playerRef, -10, 250)) StartCoroutine(PlayerDestroy(Ref<PlayerScript>(playerRef), 2, false));
}

// The same sweep as ExplodeAllPlayer, but centred 10 ahead, so the crowd is thrown back. The
// losses still come off the collected count.
void GameManager::ExplodeAllPlayer_Giant() {
  for (size_t i = 0; i < player.size(); ++i)
    if (PlayerScript* p = player[i].Get(); Blast(p, -10, 250)) StartCoroutine(PlayerDestroy(player[i], 2, false));
}

// Blows up a runner outside the crowd's bookkeeping: no slot is emptied and no count changes. The
// throw happens at once, and only the blast effect and removal wait.
Routine GameManager::ExplodeEnemyPlayer(Ref<PlayerScript> playerRef, float waitTime) {
  PlayerScript* p = playerRef.Get();
  if (!p) co_return;
  Throw(*p, 50, 450);  // whether or not it was already marked dead, as an idle runner is
  // Disabled after the throw, which needs the runner's animator and body. The coroutine belongs to
  // the manager, so it carries on.
  p->SetEnabled(false);
  co_await Seconds(waitTime);
  // The pointer taken before the wait may be stale, so it is resolved again.
  p = playerRef.Get();
  if (!p) co_return;
  PlaceBlastEffect(p->transform().position());
  Engine::Get().Destroy(&p->gameObject(), 0.2f);
}

}  // namespace fr
