/*
 * Plays the same range of levels round after round and checks that no round leaves more or fewer
 * live objects or routines behind than the first. RunSoak gives each level its own Engine, adds
 * the results into one SoakRound per round and samples the live counts at the round's last level.
 * SoakIsSteady then compares those records, and Line prints one as key=value text.
 */
#include "SoakRun.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "progress/StaticVariables.h"

namespace fr {

std::string SoakRound::Line() const {
  return "round=" + std::to_string(round) + " levels=" + std::to_string(levels) +
         " complete=" + std::to_string(complete) + " fail=" + std::to_string(fail) +
         " timeout=" + std::to_string(timeout) + " errors=" + std::to_string(errors) +
         " live_in_play=" + std::to_string(liveInPlay) + " routines=" + std::to_string(routinesInPlay) +
         " live_after=" + std::to_string(liveAfter) + " game_seconds=" + std::to_string(static_cast<int>(gameSeconds));
}

namespace {
// Counts the log's error lines but fills `first` only while it is empty, so the round's earliest
// error text survives later levels.
int ErrorLines(std::string& first) {
  int n = 0;
  for (const auto& line : Log::Lines()) {
    if (line.level != LogLevel::Error) continue;
    if (n++ == 0 && first.empty()) first = line.text;
  }
  return n;
}
}  // namespace

std::vector<SoakRound> RunSoak(const SoakOptions& options) {
  std::vector<SoakRound> rounds;
  LevelRunner::Options run;
  run.autopilot = options.autopilot;
  for (int k = 1; k <= options.rounds; ++k) {
    SoakRound r;
    r.round = k;
    for (int n = options.firstLevel; n <= options.lastLevel; ++n) {
      // The level the player would have selected; the store keeps everything else it earned.
      StaticVariables::_iUnlockedLevel = n;
      StaticVariables::_iSelectedLevel = n;
      // Each level draws from its own seed, so every round plays it the same way and the
      // rounds' counts can be compared one to one.
      Random::InitState(static_cast<uint64_t>(1000 + n));
      // The log is emptied per level because ErrorLines counts everything in it; otherwise earlier
      // errors would be added again.
      Log::Clear();
      {
        // This scope destroys the engine before liveAfter is read below, while liveInPlay and
        // routinesInPlay are read with it still alive.
        Engine engine;
        const LevelRunResult result = LevelRunner::Play(engine, run);
        ++r.levels;
        if (!result.error.empty()) {
          ++r.errors;
          if (r.firstError.empty()) r.firstError = "level " + std::to_string(n) + ": " + result.error;
        }
        r.complete += result.outcome == LevelOutcome::Complete;
        r.fail += result.outcome == LevelOutcome::Fail;
        r.timeout += result.outcome == LevelOutcome::Timeout;
        r.gameSeconds += result.seconds;
        if (options.onLevel) options.onLevel(k, result);
        if (n == options.lastLevel) {
          r.liveInPlay = Object::LiveCount();
          r.routinesInPlay = engine.RoutineCount();
        }
        r.errors += ErrorLines(r.firstError);
      }
      if (n == options.lastLevel) r.liveAfter = Object::LiveCount();
    }
    rounds.push_back(r);
  }
  return rounds;
}

// Round 1 is the baseline and counts must match it exactly: 500, 500, 501 fails at round 3. An
// empty list passes, and `why` is written only on failure.
bool SoakIsSteady(const std::vector<SoakRound>& rounds, std::string* why) {
  auto fail = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  for (const auto& r : rounds) {
    if (r.errors) return fail("round " + std::to_string(r.round) + ": " + r.firstError);
    const SoakRound& first = rounds.front();
    if (r.liveInPlay != first.liveInPlay || r.liveAfter != first.liveAfter || r.routinesInPlay != first.routinesInPlay)
      return fail("round " + std::to_string(r.round) + " has other live counts than round 1: " + r.Line() + " vs " +
                  first.Line());
  }
  return true;
}

}  // namespace fr
