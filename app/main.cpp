// flockrun: plays the game from the first scene, or runs it headless for tests and tools.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "HeadlessHost.h"
#include "HostOptions.h"

int main(int argc, char** argv) {
  fr::HostOptions opt;
  CLI::App app{"Flockrun: lead a crowd of little runners along a parkour course."};
  app.add_flag("--headless", opt.headless, "Run without a window: fixed 1/60 s frames, the log printed");
  app.add_option("--scene", opt.scene, "Scene to start from, by name or build position (default: 0)");
  app.add_option("--frames", opt.frames, "Headless: number of frames to run (default 600)")->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", opt.dataDir, "Folder of the preference store and downloads (default: $XDG_DATA_HOME/flockrun)");
  app.add_option("--seed", opt.seed, "Seed of the random source (default 1)");
  app.add_option("--content-dir", opt.contentDir, "Content folder (default: the built-in one)");
  app.add_flag("--quiet", opt.quiet, "Headless: do not print the log");
  app.add_option("--level", opt.level, "Headless: play this level (1..65) and print one result line");
  app.add_option("--input", opt.inputFile, "Headless level: timed input file (see docs/input.md)");
  CLI11_PARSE(app, argc, argv);

  if (!opt.headless) {
    // The window comes with the desktop front end; until then every run is headless.
    std::fprintf(stderr, "flockrun: no window front end in this build; running headless\n");
  }
  return fr::RunHeadless(opt);
}
