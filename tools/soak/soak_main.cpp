// soak: the autopilot plays levels A to B several rounds in a row on one preference store (a
// real SQLite file), printing every level's line and one line per round with the live-object
// counts; exits 1 when a round had an error or its counts differ from the first round's.
//   soak --rounds 5 --levels 1-65 --data-dir DIR
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "SoakRun.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "play/RegisterGameTypes.h"

int main(int argc, char** argv) {
  CLI::App app{"Plays levels with the autopilot several rounds in a row and counts live objects per round."};
  fr::SoakOptions options;
  std::string levels = "1-65", dataDir;
  bool verbose = false;
  app.add_option("--rounds", options.rounds, "Rounds to play (default 5)");
  app.add_option("--levels", levels, "Levels A-B of each round (default 1-65)");
  app.add_option("--data-dir", dataDir, "Folder of the preference store (required: the soak plays on one file)")
      ->required();
  app.add_flag("--verbose", verbose, "Print the game log");
  CLI11_PARSE(app, argc, argv);
  const size_t dash = levels.find('-');
  try {
    options.firstLevel = std::stoi(levels.substr(0, dash));
    options.lastLevel = dash == std::string::npos ? options.firstLevel : std::stoi(levels.substr(dash + 1));
  } catch (const std::exception&) {
    std::fprintf(stderr, "soak: --levels takes A-B, e.g. 1-65\n");
    return 2;
  }

  fr::Log::SetEcho(verbose);
  fr::RegisterGameTypes();
  if (!fr::PlayerPrefs::UseDataDir(dataDir, [](const std::string& m) { fr::Log::Error(m); })) {
    std::fprintf(stderr, "soak: the preference store in %s cannot be written\n", dataDir.c_str());
    return 2;
  }
  options.onLevel = [](int round, const fr::LevelRunResult& r) {
    std::printf("round=%d %s\n", round, r.Line().c_str());
    std::fflush(stdout);
  };
  const auto rounds = fr::RunSoak(options);
  for (const auto& r : rounds) std::printf("%s\n", r.Line().c_str());
  std::string why;
  const bool steady = fr::SoakIsSteady(rounds, &why);
  std::printf("soak: %s\n", steady ? "steady" : why.c_str());
  fr::PlayerPrefs::SetBackend(nullptr);
  return steady ? 0 : 1;
}
