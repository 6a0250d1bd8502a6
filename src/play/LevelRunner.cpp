#include "play/LevelRunner.h"

#include <cstdio>

#include "level/GameManager.h"
#include "level/LevelCompleteHandler.h"
#include "level/LevelFailHandler.h"
#include "level/UIManager.h"
#include "platform/content/SceneManager.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "play/Autopilot.h"
#include "play/Finger.h"
#include "progress/StaticVariables.h"

namespace fr {

namespace {
constexpr float kFrame = 1.0f / 60.0f;

/// One frame of the run: as long as the options' pacing says, else 1/60 s.
void Step(Engine& engine, const LevelRunner::Options& options) {
  engine.Frame(options.frameSeconds ? options.frameSeconds() : kFrame);
}
void Steps(Engine& engine, const LevelRunner::Options& options, int frames) {
  for (int i = 0; i < frames; ++i) Step(engine, options);
}
/// Frames until `seconds` of game time have passed (a bounded number at time scale 0).
void StepSeconds(Engine& engine, const LevelRunner::Options& options, float seconds) {
  if (!options.frameSeconds) {
    engine.RunSeconds(seconds, kFrame);
    return;
  }
  const float end = Time::time + seconds;
  for (int i = 0; i < 100000 && Time::time + 1e-4f < end; ++i) Step(engine, options);
}
}  // namespace

std::string LevelRunner::LoadGameScene(Engine& engine) {
  if (!engine.GetSystem<InputSystem>()) InputSystem::Install(engine);
  try {
    SceneManager::LoadSceneNow("InGameFinal");
  } catch (const ContentError& e) {
    return e.what();
  }
  engine.RunFrames(1, kFrame);
  if (!GameManager::Instance) return "the game scene has no level controller";
  return GameManager::Instance->courseError;
}

namespace {
/// The finger of a run: its taps take the run's frames, at the run's pace.
Finger FingerOf(Engine& engine, const LevelRunner::Options& options) {
  return Finger(engine, [&engine, &options](int frames) { Steps(engine, options, frames); });
}

/// Taps `control` where it is drawn, as a player's finger would. A control that is not on a
/// canvas, or not tappable there, gets its operation called directly.
void Tap(Engine& engine, const LevelRunner::Options& options, GameObject* control, void (UIManager::*direct)()) {
  if (FingerOf(engine, options).Tap(control)) return;
  if (UIManager* ui = UIManager::Instance.Get()) (ui->*direct)();
}

/// Taps the complete page's Next where it is drawn (or calls it when it is not tappable).
void TapNext(Engine& engine, const LevelRunner::Options& options) {
  LevelCompleteHandler* page = LevelCompleteHandler::Instance.Get();
  if (!page) return;
  GameObject* next = nullptr;
  if (GameObject* root = page->LCObj.Get())
    for (Button* b : root->GetComponentsInChildren<Button>())
      if (b->onClick == "NextBtnClick") next = &b->gameObject();
  const int before = StaticVariables::_iUnlockedLevel;
  FingerOf(engine, options).Tap(next);
  if (StaticVariables::_iUnlockedLevel == before && LevelCompleteHandler::Instance) {
    // Not reachable by a tap (a bonus page over it, say): press it as the page would.
    LevelCompleteHandler::Instance->NextBtnClick();
    Step(engine, options);
  }
}
}  // namespace

LevelRunner::RangeResult LevelRunner::PlayRange(int first, int last, const Options& options,
                                                const std::function<void(const LevelRunResult&)>& onLevel) {
  RangeResult range;
  auto stopped = [&] { return options.stop && options.stop(); };
  for (int n = first; n <= last && !stopped(); ++n) {
    if (StaticVariables::_iUnlockedLevel < n) StaticVariables::_iUnlockedLevel = n;
    StaticVariables::_iSelectedLevel = n;
    Random::InitState(options.seed);
    Engine engine;
    if (options.onEngine) options.onEngine(engine);
    const LevelRunResult result = Play(engine, options);
    if (!result.error.empty()) {
      range.error = result.error;
      return range;
    }
    if (stopped()) break;  // cut short: no result to tell
    if (options.stayOnEndPage && options.stop && n == last)
      while (!stopped()) Step(engine, options);
    if (result.outcome == LevelOutcome::Complete && options.pageSeconds >= 0) {
      StepSeconds(engine, options, options.pageSeconds);
      TapNext(engine, options);
    }
    range.levels.push_back(result);
    range.summary.Add(result);
    if (onLevel) onLevel(result);
  }
  return range;
}

void LevelRunner::DismissTargetAndStart(Engine& engine, const Options& options) {
  StepSeconds(engine, options, options.continueAfter);
  if (UIManager* ui = UIManager::Instance.Get()) Tap(engine, options, ui->G_Continue.Get(), &UIManager::MoveTargetPop);
  StepSeconds(engine, options, options.startAfter);
  if (UIManager* ui = UIManager::Instance.Get())
    Tap(engine, options, ui->gameStartButton.Get(), &UIManager::StartGamePressed);
}

LevelRunResult LevelRunner::Play(Engine& engine, const Options& options) {
  LevelRunResult r;
  r.error = LoadGameScene(engine);
  if (!r.error.empty()) return r;
  GameManager* gm = GameManager::Instance.Get();
  r.level = gm->CurrentLevel;
  r.kind = EnumNames<LevelType>::names[size_t(gm->levelTypeRef)];
  r.target = gm->CurrentTarget();

  DismissTargetAndStart(engine, options);
  if (!options.input.empty())
    engine.GetSystem<InputSystem>()->AddSource(
        std::make_unique<ScriptedInput>(options.input, Time::unscaledTime, &Canvas::WhereDrawn));
  if (options.autopilot > 0)
    engine.GetSystem<InputSystem>()->AddSource(std::make_unique<Autopilot>(options.autopilot == 2));
  const float start = Time::time;
  auto opened = [] {
    return (LevelCompleteHandler::Instance && LevelCompleteHandler::Instance->IsOpen) ||
           (LevelFailHandler::Instance && LevelFailHandler::Instance->IsOpen);
  };
  // The limit counts frames as well as game time, so a run at time scale 0 still ends.
  const int maxFrames = int(options.timeLimit / kFrame) + 1;
  for (int i = 0; i < maxFrames && !opened() && Time::time - start < options.timeLimit; ++i) {
    if (options.stop && options.stop()) break;
    Step(engine, options);
  }

  gm = GameManager::Instance.Get();
  r.seconds = Time::time - start;
  if (gm) {
    r.collected = gm->PlayersCollectedCount;
    r.stars = gm->CollectedStarsCount;
    r.coins = gm->CollectedCoinsCount;
  }
  if (LevelCompleteHandler::Instance && LevelCompleteHandler::Instance->IsOpen)
    r.outcome = LevelOutcome::Complete;
  else if (LevelFailHandler::Instance && LevelFailHandler::Instance->IsOpen)
    r.outcome = LevelOutcome::Fail;
  else
    r.outcome = LevelOutcome::Timeout;
  return r;
}

}  // namespace fr
