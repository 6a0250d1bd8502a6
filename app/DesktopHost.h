#pragma once
#include <string>

#include "HostOptions.h"

namespace CLI {
class App;
}

namespace fr {

/// What the windowed run was asked to do on top of the common host options.
struct DesktopOptions {
  std::string framesDir;         ///< --frames DIR: write a PNG of every `every`-th frame here
  int every = 1;                 ///< --every K (read by main with the other checked options)
  std::string screenshotPath;    ///< --screenshot PATH: write one PNG and quit ...
  float screenshotAfter = 1;     ///< --after SECONDS: ... this long (real time) after the start
  bool fullscreen = false;       ///< --fullscreen
  int width = 540;               ///< --width, window size in screen points
  int height = 960;              ///< --height
  int frameLimit = 0;            ///< quit after this many frames (0: when the window closes)
  bool sizeGiven = false;        ///< --width or --height was given (else the saved window's size)
  bool fullscreenGiven = false;  ///< --fullscreen was given (else the saved full-screen state)
  /// --fixed-step: every frame is 1/60 s of game time however long it takes to draw, and
  /// --after counts those seconds, so the same command draws the same pictures.
  bool fixedStep = false;
};

/// RunDesktop's answer when no window can be opened: the caller runs headless instead.
inline constexpr int kDesktopNoDisplay = -1;

/// Adds --screenshot, --after, --fixed-step, --fullscreen, --width and --height.
void AddDesktopOptions(CLI::App& app, DesktopOptions& options);

/// Plays the game in a window: opens it (GL 3.3 core, the game's icon, where and as big as it
/// was left last time unless --width/--height/--fullscreen say otherwise), installs the GL
/// renderer, SDL_mixer sound (opened on a worker thread so the first frame does not wait for
/// the device; silent when there is none), the window's input and the controller focus, loads the scene
/// (position 0 unless `host.scene` names one) and runs frames on real time until the window
/// closes or the game quits (Application::Quit), writing the PNG frames or the screenshot
/// asked for, and a screenshot into the data folder at each F12. A player's run (no pictures
/// asked for) saves the window's place for the next one. Returns the exit code (0; 2 for
/// a content error; 1 when a picture could not be written), or kDesktopNoDisplay, having said
/// why, when there is no display or no GL 3.3 — the caller then runs headless.
int RunDesktop(const HostOptions& host, const DesktopOptions& desktop);

}  // namespace fr
