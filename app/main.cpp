// flockrun: plays the game from the first scene, or runs it headless for tests and tools.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "DesktopHost.h"
#include "HeadlessHost.h"
#include "HostOptions.h"
#include "platform/services/QuitSignals.h"

int main(int argc, char** argv) {
  fr::QuitSignals::Install();  // SIGTERM and SIGINT end the run as a quit does
  fr::HostOptions opt;
  CLI::App app{"Flockrun: lead a crowd of little runners along a parkour course."};
  app.add_flag("--headless", opt.headless, "Run without a window: fixed 1/60 s frames, the log printed");
  app.add_option("--scene", opt.scene, "Scene to start from, by name or build position (default: 0)");
  // --frames N is a number of frames to run; --frames DIR (with a window) the folder of PNG frames.
  std::string frames;
  app.add_option("--frames", frames,
                 "N: frames to run (headless default 600; window: until closed). DIR: with a window, write a "
                 "PNG of every K-th frame (--every) into DIR");
  app.add_option("--data-dir", opt.dataDir, "Folder of the preference store and downloads (default: $XDG_DATA_HOME/flockrun)");
  app.add_option("--seed", opt.seed, "Seed of the random source (default 1)");
  app.add_option("--content-dir", opt.contentDir, "Content folder (default: the built-in one)");
  app.add_flag("--quiet", opt.quiet, "Headless: do not print the log");
  app.add_option("--level", opt.level, "Play this level (1..65); headless: print one result line");
  app.add_option("--config-server", opt.configServer,
                 "Where the configuration documents are fetched from (tools: config_server serves content/remote)");
  app.add_option("--notification", opt.notification,
                 "Open the game as if from a tap on a notification with this data (Reward: the reward page)")
      ->check(CLI::IsMember({"Reward", "General"}));
  app.add_flag("--realtime", opt.realtime, "Headless: frames follow the wall clock, as in the window");
  std::string levels;
  app.add_option("--levels", levels, "Play levels A-B in order on one store (in the window when one opens), one line each and a summary");
  bool autopilot = false, weak = false;
  app.add_flag("--autopilot", autopilot, "The autopilot plays (with --level or --levels)");
  app.add_flag("--weak", weak, "With --autopilot: the weak setting, which plays badly on purpose");
  app.add_option("--until-level", opt.untilLevel,
                 "Headless session from the first scene: stop after leaving this level's complete page (default 3)")
      ->check(CLI::Range(1, 65));
  app.add_option("--input", opt.inputFile, "Headless level: timed input file (see docs/input.md)");
  fr::DesktopOptions desk;
  fr::AddDesktopOptions(app, desk);
  CLI11_PARSE(app, argc, argv);

  if (autopilot) opt.autopilot = weak ? 2 : 1;
  if (!levels.empty()) {
    const size_t dash = levels.find('-');
    try {
      opt.level = std::stoi(levels.substr(0, dash));
      opt.lastLevel = dash == std::string::npos ? opt.level : std::stoi(levels.substr(dash + 1));
    } catch (const std::exception&) {
      std::fprintf(stderr, "flockrun: --levels takes A-B, e.g. 1-65\n");
      return 2;
    }
  }
  if (!frames.empty()) {
    if (frames.find_first_not_of("0123456789") == std::string::npos)
      opt.frames = std::stoi(frames);
    else
      desk.framesDir = frames;
  }
  // Without levels to play, the autopilot plays the game from the first scene.
  if (opt.level == 0 && opt.autopilot > 0) opt.session = opt.headless = true;
  if (!opt.headless) {
    desk.frameLimit = opt.frames;
    const int rc = fr::RunDesktop(opt, desk);
    if (rc != fr::kDesktopNoDisplay) return rc;  // otherwise it said why; play headless instead
    // No display: the game plays itself from the first scene and prints what happens.
    if (opt.level == 0 && opt.scene.empty()) {
      opt.session = true;
      if (opt.autopilot == 0) opt.autopilot = 1;
    }
  }
  return fr::RunHeadless(opt);
}
