#include "HeadlessHost.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

#include "ContentLocation.h"
#include "HostSetup.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneManager.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/net/RealtimeFrames.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Application.h"
#include "play/LevelRunner.h"
#include "play/RegisterGameTypes.h"
#include "play/SessionRunner.h"
#include "progress/StaticVariables.h"

namespace fr {

namespace {
/// A fresh folder under the system's temporary folder, removed with everything in it.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("flockrun_session_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

/// Plays level `options.level` (or the range up to `lastLevel`, one after the other on the same
/// store) and prints one result line each, then a summary line for a range.
int RunLevels(const HostOptions& options) {
  const int first = options.level, last = std::max(options.level, options.lastLevel);
  if (first < 1 || last > StaticVariables::TotalLevels) {
    std::fprintf(stderr, "flockrun: levels must lie in 1..%d\n", StaticVariables::TotalLevels);
    return 2;
  }
  LevelRunner::Options run;
  if (!LevelRunOptions(options, run)) return 2;
  run.stop = [] { return Application::quitRequested(); };
  const LevelRunner::RangeResult range = LevelRunner::PlayRange(first, last, run, [](const LevelRunResult& r) {
    std::printf("%s\n", r.Line().c_str());
    std::fflush(stdout);
  });
  if (!range.error.empty()) return TellRunError(range.error);  // told once, by the game or here
  if (options.lastLevel > 0)                                   // a range, even of one level, ends with its summary
    std::printf("%s\n", range.summary.Line().c_str());
  std::fflush(stdout);  // out before the store closes, as every line of the run
  return 0;
}

/// Plays the game from the first scene with the autopilot, pressing what a player would, until
/// the level asked for has been passed; one line per level and per page.
int RunSession(const HostOptions& options) {
  Engine engine;
  SessionRunner::Options run;
  run.untilLevel = options.untilLevel;
  run.autopilot = options.autopilot > 0 ? options.autopilot : 1;
  run.maxFrames = options.frames;
  SessionRunner session(engine, run);
  const SessionRunner::Result result = session.Run();
  if (!result.error.empty()) return TellRunError(result.error);  // told once, by the game or here
  RunSummary summary;
  for (const LevelRunResult& r : result.levels) summary.Add(r);
  std::printf("%s coins=%d\n", summary.Line().c_str(), int(StaticVariables::StoreCoins));
  return result.reachedGoal ? 0 : 1;
}
}  // namespace

int RunHeadless(const HostOptions& options) {
  Log::SetEcho(!options.quiet);
  if (std::string why; !UseContentFolder(options.contentDir, &why)) {
    std::fprintf(stderr, "flockrun: %s\n", why.c_str());
    return 2;
  }
  RegisterGameTypes();
  Random::InitState(options.seed);
  auto dataDirFor = [](const HostOptions& o) {
    return o.dataDir.empty() ? PlayerPrefs::DefaultDataDir() : std::filesystem::path(o.dataDir);
  };
  if ((options.level > 0 || options.session) && options.dataDir.empty()) {
    // Playing levels (or the autopilot's session) to see what happens must not move the
    // player's own progress.
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  } else {
    const auto dataDir =
        options.dataDir.empty() ? PlayerPrefs::DefaultDataDir() : std::filesystem::path(options.dataDir);
    PlayerPrefs::UseDataDir(dataDir, [](const std::string& message) { Log::Error(message); });
  }

  // The session on its own store also keeps its notification schedule, analytics and downloads
  // out of the player's data folder: in a folder of its own, removed when it ends.
  std::optional<ScratchFolder> scratch;
  if (options.session && options.dataDir.empty()) scratch.emplace();
  ApplyNetworkOptions(options, scratch ? scratch->path : dataDirFor(options));
  ApplyNotificationOptions(options);

  if (options.level > 0) return RunLevels(options);
  if (options.session) return RunSession(options);
  Engine engine;
  const std::string scene = options.scene.empty() ? "0" : options.scene;
  try {
    SceneManager::LoadSceneNow(scene);
  } catch (const ContentError& e) {
    return TellRunError(e.what());
  }
  const int frames = options.frames > 0 ? options.frames : 600;
  if (options.realtime) {
    RealtimeFrames clock(engine);
    for (int i = 0; i < frames && !Application::quitRequested(); ++i) clock.Step();
  } else {
    for (int i = 0; i < frames && !Application::quitRequested(); ++i) engine.RunFrames(1);
  }
  Log::Info("headless: ran " + std::to_string(frames) + " frames of '" + SceneManager::ActiveSceneName() + "'");
  return 0;
}

}  // namespace fr
