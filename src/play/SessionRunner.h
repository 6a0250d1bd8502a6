#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "play/Finger.h"
#include "play/LevelRunner.h"

namespace fr {

class Engine;
class GameObject;

/// Plays the whole game headless as a player would, from the first scene: start-up, the
/// welcome page (the gift claimed, then accepted), the menu's Play, every level with the
/// autopilot, the complete page (a character bought in the shop when the balance allows, then
/// Next), the fail page (Retry, or Skip after a second loss of the same level), the magic box
/// and the new-character page, the rate, share and exit prompts, the menu ads and the test ads
/// of the ad networks, which it closes with their close control. Every press is a tap of the
/// real control where its canvas draws it, through the input injector; a control that is not
/// drawn or is covered is waited for, never called directly.
///
/// It prints one line per level as LevelRunner does, and one line per page it passes:
///   page=welcome action=claim
///   ad=interstitial network=AdMob action=close
/// The session never hangs: when one page is still up after `pageBudget` seconds (with no
/// control to press, or with presses that change nothing), it stops with
///   session: stuck on the complete page in scene 'InGameFinal' after 60 s with nothing to press
/// and a level still running after `levelTimeLimit` seconds of game time ends as "timeout".
class SessionRunner {
 public:
  struct Options {
    int untilLevel = 3;          ///< stop once this level has been passed (Next or Skip; 1..65)
    int autopilot = 1;           ///< 1 the autopilot plays, 2 its weak setting
    float levelTimeLimit = 300;  ///< game seconds of play before a level counts as "timeout"
    float pageBudget = 60;       ///< seconds (1/60 s frames) one page may wait with nothing to press
    long maxFrames = 0;          ///< stop after this many frames (0: no limit)
    bool buyCharacters = true;   ///< buy a character on the complete page when the balance allows
    /// Where the lines go (default: stdout).
    std::function<void(const std::string&)> print;
  };

  /// How the session ended.
  struct Result {
    std::vector<LevelRunResult> levels;  ///< one per level played, in order
    std::vector<std::string> pages;      ///< the page lines, in order
    bool reachedGoal = false;            ///< untilLevel was passed
    std::string stopped;                 ///< the last line: why the session ended
    std::string error;                   ///< a content error stopped it
    long frames = 0;
  };

  /// The engine must be fresh (no scene yet) and the game types registered; the store is the
  /// one installed (a fresh store shows the welcome page).
  SessionRunner(Engine& engine, Options options);
  /// Puts the test ads back the way the session found them.
  ~SessionRunner();
  SessionRunner(const SessionRunner&) = delete;
  SessionRunner& operator=(const SessionRunner&) = delete;

  /// Loads the first scene. Returns an error text, or "".
  std::string Begin();
  /// Looks at the screen, presses what a player would, and runs the frames that takes (at least
  /// one). False once the session is over (see result()).
  bool Step();
  /// Begin, then Step until the session is over.
  Result Run();

  const Result& result() const { return result_; }
  /// The page the session is on now, as the lines name it ("welcome", "complete", "level", ...).
  std::string CurrentPage();

 private:
  struct Choice {
    std::string page;               // what the session waits on
    GameObject* control = nullptr;  // what to tap (null: nothing yet)
    std::string action;             // the line's action for the tap
  };
  Choice Peek();
  Choice Decide();
  /// True when `page` is open and drawn; an open page on no canvas is noted once and passed by.
  bool OnScreen(GameObject* page, const std::string& name);
  Choice DecideGameScene();
  void Say(const std::string& line, bool page);
  void Finish(const std::string& line, bool goal);
  void Frames(int n);
  void CheckLevelEnd();
  bool AdShowing(Choice& choice);

  Engine& engine_;
  Options options_;
  Finger finger_;  // every press of the session
  Result result_;
  bool over_ = false;
  bool wasInteractive_ = false;

  // The level in play: the game scene's controller seen last, and what was pressed on it.
  const void* levelScene_ = nullptr;
  bool continued_ = false, started_ = false, reported_ = false, bought_ = false;
  float levelStart_ = 0;
  long nextReadyAt_ = -1;  // frame the complete page's Next was first seen clickable
  int level_ = 0;          // the level of that scene
  int lastFailedLevel_ = 0;
  // The control about to be tapped and where it stood at the last look.
  Ref<GameObject> lastControl_;
  std::optional<Vec2> lastPoint_;
  // Controls already pressed, until they are switched off.
  std::vector<std::pair<Ref<GameObject>, long>> tapped_;  // with quietFrames_ at the press
  long quietFrames_ = 0;                                  // frames run with no ad on screen
  std::vector<Ref<GameObject>> undrawn_;                  // open pages already noted as not drawn
  // The page waited on, the frames spent on it and the presses made there.
  std::string waitingOn_;
  long waitedFrames_ = 0;
  int tapsOnPage_ = 0;
};

}  // namespace fr
