#pragma once
// The soak run: the autopilot plays a range of levels several rounds in a row on one preference
// store, and each round's live engine objects are counted, so a leak or a build-up of objects
// between rounds shows as a number that grows.
#include <functional>
#include <string>
#include <vector>

#include "play/LevelRunner.h"

namespace fr {

/// What one round of the soak saw.
struct SoakRound {
  int round = 0;  ///< from 1
  int levels = 0, complete = 0, fail = 0, timeout = 0;
  int errors = 0;          ///< error lines in the log during the round
  std::string firstError;  ///< the first of them, or a level that could not be played
  int liveInPlay = 0;      ///< live objects and components with the round's last level on its end page
  int routinesInPlay = 0;  ///< timed routines running at that moment
  int liveAfter = 0;       ///< live objects and components once that level's engine is gone
  float gameSeconds = 0;   ///< game time the round's levels took

  /// "round=2 levels=65 complete=48 fail=17 timeout=0 errors=0 live_in_play=... routines=... live_after=..."
  std::string Line() const;
};

struct SoakOptions {
  int firstLevel = 1, lastLevel = 65;
  int rounds = 5;
  int autopilot = 1;  ///< as LevelRunner::Options::autopilot
  /// Called after every level with its result line (progress output of the script).
  std::function<void(int round, const LevelRunResult&)> onLevel;
};

/// Plays the rounds on whatever preference store is in use (the caller picks a file store).
/// The game types must be registered. Returns one entry per round.
std::vector<SoakRound> RunSoak(const SoakOptions& options);

/// True when no round had an error and every round's two live counts equal the first round's.
bool SoakIsSteady(const std::vector<SoakRound>& rounds, std::string* why = nullptr);

}  // namespace fr
