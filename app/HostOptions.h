#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace fr {

/// What the `flockrun` program was asked to do (host options, not game settings).
struct HostOptions {
  bool headless = false;
  std::string scene;         ///< name or build position; empty: position 0
  int frames = 0;            ///< headless: how many 1/60 s frames to run (0: until asked to stop)
  std::string dataDir;       ///< preference store and downloads; empty: the default data folder
  uint64_t seed = 1;         ///< the one seeded random source
  std::string contentDir;    ///< content folder; empty: the installed one beside the program, else the source tree's
  bool quiet = false;        ///< headless: do not print the log
  int level = 0;             ///< headless: play this level (1..65) and print its result line
  int lastLevel = 0;         ///< with --levels A-B: the last level of the range (level = A)
  int autopilot = 0;         ///< 0 none, 1 the autopilot plays, 2 its weak setting
  std::string inputFile;     ///< headless level: timed input, times from the start press
  std::string configServer;  ///< where the three configuration documents are fetched from
  std::string notification;  ///< open the game as if from a tap on a notification with this data
  bool session = false;      ///< headless: play the game from the first scene with the autopilot
  int untilLevel = 3;        ///< with `session`: stop once this level's complete page is left
  bool realtime = false;     ///< headless: frames follow the wall clock (network answers meet game waits)
};

}  // namespace fr
