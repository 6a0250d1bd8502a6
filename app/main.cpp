// flockrun: plays the game from the first scene, or runs it headless for tests and tools.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "DesktopHost.h"
#include "HeadlessHost.h"
#include "HostOptions.h"
#include "OptionChecks.h"
#include "platform/services/QuitSignals.h"

namespace {
/// Tells one mistake of the command line, as one line on stderr; the exit code for it.
int Refuse(const std::string& line) {
  std::fprintf(stderr, "flockrun: %s\n", line.c_str());
  return 2;
}
}  // namespace

namespace {
/// Reads the options main takes as text, through the checks of OptionChecks; "" or the mistake.
std::string CheckOptions(const CLI::App& app, const std::string& level, const std::string& levels,
                         const std::string& frames, const std::string& every, fr::HostOptions& opt,
                         fr::DesktopOptions& desk) {
  auto given = [&app](const char* name) { return app.get_option(name)->count() > 0; };
  if (given("--level") && given("--levels")) return "--level and --levels: give one of them";
  if (given("--level"))
    if (std::string e = fr::CheckLevel(level, opt.level); !e.empty()) return e;
  if (given("--levels"))
    if (std::string e = fr::CheckLevelRange(levels, opt.level, opt.lastLevel); !e.empty()) return e;
  if (given("--frames"))
    if (std::string e = fr::CheckFrames(frames, opt.frames, desk.framesDir); !e.empty()) return e;
  if (opt.headless && !desk.framesDir.empty())
    return "--frames " + frames + " writes pictures of the window; there is none with --headless";
  if (given("--every")) {
    if (std::string e = fr::CheckEvery(every, desk.every); !e.empty()) return e;
    if (desk.framesDir.empty()) return "--every " + every + " is used only with --frames DIR";
  }
  if (given("--content-dir"))
    if (std::string e = fr::CheckContentDir(opt.contentDir); !e.empty()) return e;
  if (given("--input"))
    if (std::string e = fr::CheckInputFile(opt.inputFile, opt.level > 0); !e.empty()) return e;
  if (desk.fixedStep)
    if (std::string e = fr::CheckFixedStep(opt.headless, opt.realtime); !e.empty()) return e;
  return "";
}
}  // namespace

int main(int argc, char** argv) {
  fr::QuitSignals::Install();  // SIGTERM and SIGINT end the run as a quit does
  fr::HostOptions opt;
  CLI::App app{"Flockrun: lead a crowd of little runners along a parkour course."};
  app.set_version_flag("--version", std::string("flockrun ") + FLOCK_VERSION, "Print the version and exit");
  app.add_flag("--headless", opt.headless, "Run without a window: fixed 1/60 s frames, the log printed");
  app.add_option("--scene", opt.scene, "Scene to start from, by name or build position (default: 0)");
  // --frames N is a number of frames to run; --frames DIR (with a window) the folder of PNG frames.
  std::string frames;
  app.add_option("--frames", frames,
                 "N: frames to run, 1..10000000 (headless default 600; window: until closed). DIR: with a "
                 "window, write a PNG of every K-th frame (--every) into DIR, an existing folder");
  app.add_option("--data-dir", opt.dataDir,
                 "Folder of the preference store and downloads (default: $XDG_DATA_HOME/flockrun)");
  app.add_option("--seed", opt.seed, "Seed of the random source (default 1)");
  app.add_option("--content-dir", opt.contentDir,
                 "Content folder (default: ../share/flockrun beside the program, else the source tree's content/)");
  app.add_flag("--quiet", opt.quiet, "Headless: do not print the log");
  std::string level;
  app.add_option("--level", level, "Play this level (1..65); headless: print one result line");
  app.add_option("--config-server", opt.configServer,
                 "Where the configuration documents are fetched from (tools: config_server serves content/remote)");
  app.add_option("--notification", opt.notification,
                 "Open the game as if from a tap on a notification with this data (Reward: the reward page)")
      ->check(CLI::IsMember({"Reward", "General"}));
  app.add_flag("--realtime", opt.realtime, "Headless: frames follow the wall clock, as in the window");
  std::string levels;
  app.add_option("--levels", levels,
                 "Play levels A-B in order on one store (in the window when one opens), one line each and a summary");
  bool autopilot = false, weak = false;
  app.add_flag("--autopilot", autopilot, "The autopilot plays (with --level or --levels)");
  app.add_flag("--weak", weak, "With --autopilot: the weak setting, which plays badly on purpose");
  app.add_option("--until-level", opt.untilLevel,
                 "Headless session from the first scene: stop after leaving this level's complete page (default 3)")
      ->check(CLI::Range(1, 65));
  app.add_option("--input", opt.inputFile,
                 "With --level/--levels: timed input file, a regular file of at most 16 MB (see docs/input.md)");
  std::string every;
  app.add_option("--every", every, "With --frames DIR: one picture every K frames (1..100000, default 1)");
  fr::DesktopOptions desk;
  fr::AddDesktopOptions(app, desk);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return Refuse(e.what());  // one line, never the usage text after it
  }
  if (std::string e = CheckOptions(app, level, levels, frames, every, opt, desk); !e.empty()) return Refuse(e);

  if (autopilot) opt.autopilot = weak ? 2 : 1;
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
