#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputScript.h"
#include "play/LevelResult.h"

namespace fr {

class Engine;

/// Plays one level of the game scene the way a player would: loads "InGameFinal" for the
/// selected level, dismisses the target pop-up, presses start, feeds the scripted input (times
/// count from the start press), and runs frames (fixed 1/60 s ones unless `frameSeconds` gives
/// them) until the complete or the fail page opens or `timeLimit` seconds of game time pass.
class LevelRunner {
 public:
  /// When the run presses the level's first two controls, as a player who reads the target
  /// pop-up first: continue 1.5 s after the level loads (the pop-up's entrance has settled),
  /// start 1.2 s after that (the start prompt has come up). The window host's own level play
  /// presses them at these times too.
  static constexpr float kContinueAfter = 1.5f;
  static constexpr float kStartAfter = 1.2f;

  struct Options {
    std::vector<InputScriptEvent> input;   ///< timed input, from the start press
    float timeLimit = 300;                 ///< game seconds before "timeout"
    float continueAfter = kContinueAfter;  ///< seconds on the target pop-up before continue
    float startAfter = kStartAfter;        ///< seconds after continue before start
    int autopilot = 0;                     ///< 0 none, 1 the autopilot plays, 2 its weak setting
    uint64_t seed = 1;                     ///< a range: the random source restarts from it for every level
    float pageSeconds = 4;                 ///< a range: seconds on the complete page before Next
                                           ///< (below 0: stay on the page, no Next)
    /// Called on each level's fresh engine before the level loads: a window host installs its
    /// renderer, input and frame pacing there, so a person can watch the run.
    std::function<void(Engine&)> onEngine;
    /// When set and true, the run ends at the next frame (the watching window was closed).
    std::function<bool()> stop;
    /// When set, gives the length of every frame the run takes (a window: its FramePacer, so
    /// the run is played at the wall clock's pace); otherwise every frame is a fixed 1/60 s,
    /// and a run repeats exactly.
    std::function<float()> frameSeconds;
    /// A window taking a picture: once the last level's complete or fail page opens, frames go on
    /// (the input script too, so it can tap the page's controls) until `stop` ends the run,
    /// instead of the run ending with the page. Used with `stop` only.
    bool stayOnEndPage = false;
  };

  /// How a range of levels went.
  struct RangeResult {
    std::vector<LevelRunResult> levels;
    RunSummary summary;  ///< the levels' count, added up from `levels`
    std::string error;   ///< set when a level could not be played; the range stops there
  };

  /// The engine must be fresh (no scene yet) and the game types registered; the selected level
  /// is the one stored in the preference store.
  static LevelRunResult Play(Engine& engine, const Options& options);

  /// Plays levels `first` to `last` in order on the one preference store, each in a fresh
  /// engine, as a player would go on: a completed level stays on its complete page for
  /// `pageSeconds` (where it pays what it pays) and then takes Next (unless `pageSeconds` < 0), which advances the
  /// saved level as the game does; a failed level is skipped. Each level is played as selected (with the random source
  /// restarted from `seed`, so a level plays the same alone or within any range), and unlocked first if the store has
  /// not got that far. `onLevel` hears each result as it comes.
  static RangeResult PlayRange(int first, int last, const Options& options,
                               const std::function<void(const LevelRunResult&)>& onLevel = {});

  /// Loads the game scene and stops after the scene's first frames (the target pop-up up).
  /// Returns an error text, or "" when it loaded.
  static std::string LoadGameScene(Engine& engine);
  /// Taps continue, then start, where the interface draws them, as a player would.
  static void DismissTargetAndStart(Engine& engine, const Options& options);
};

}  // namespace fr
