#include "HeadlessHost.h"

#include <algorithm>
#include <cstdio>

#include "HostSetup.h"
#include "level/LevelRunner.h"
#include "platform/net/RealtimeFrames.h"
#include "platform/content/ContentPaths.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "progress/StaticVariables.h"
#include "platform/content/SceneManager.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/GameTypes.h"

namespace fr {

namespace {
/// Plays level `options.level` (or the range up to `lastLevel`, one after the other on the same
/// store) and prints one result line each, then a summary line for a range.
int RunLevels(const HostOptions& options) {
  const int first = options.level, last = std::max(options.level, options.lastLevel);
  if (first < 1 || last > StaticVariables::TotalLevels) {
    std::fprintf(stderr, "flockrun: levels must lie in 1..%d\n", StaticVariables::TotalLevels);
    return 2;
  }
  LevelRunner::Options run;
  run.autopilot = options.autopilot;
  if (!options.inputFile.empty()) {
    InputScriptResult script = InputScript::Load(options.inputFile);
    if (!script.error.empty()) {
      std::fprintf(stderr, "flockrun: %s\n", script.error.c_str());
      return 2;
    }
    run.input = std::move(script.events);
  }
  int complete = 0, fail = 0, timeout = 0;
  float seconds = 0;
  for (int n = first; n <= last; ++n) {
    StaticVariables::_iUnlockedLevel = n;
    StaticVariables::_iSelectedLevel = n;
    Engine engine;
    const LevelRunResult result = LevelRunner::Play(engine, run);
    if (!result.error.empty()) {
      if (!Log::Contains(result.error)) Log::Error(result.error);  // told once, by the game or here
      return 2;
    }
    std::printf("%s\n", result.Line().c_str());
    std::fflush(stdout);
    complete += result.result == "complete";
    fail += result.result == "fail";
    timeout += result.result == "timeout";
    seconds += result.seconds;
  }
  if (last > first)
    std::printf("levels=%d complete=%d fail=%d timeout=%d seconds=%.2f\n", last - first + 1, complete, fail, timeout,
                seconds);
  return 0;
}
}  // namespace

int RunHeadless(const HostOptions& options) {
  Log::SetEcho(!options.quiet);
  if (!options.contentDir.empty()) ContentPaths::SetRoot(options.contentDir);
  RegisterGameTypes();
  Random::InitState(options.seed);
  auto dataDirFor = [](const HostOptions& o) {
    return o.dataDir.empty() ? PlayerPrefs::DefaultDataDir() : std::filesystem::path(o.dataDir);
  };
  if (options.level > 0 && options.dataDir.empty()) {
    // Playing one level to see what happens must not move the player's own progress.
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  } else {
    const auto dataDir =
        options.dataDir.empty() ? PlayerPrefs::DefaultDataDir() : std::filesystem::path(options.dataDir);
    PlayerPrefs::UseDataDir(dataDir, [](const std::string& message) { Log::Error(message); });
  }

  ApplyNetworkOptions(options, dataDirFor(options));

  if (options.level > 0) return RunLevels(options);
  Engine engine;
  const std::string scene = options.scene.empty() ? "0" : options.scene;
  try {
    SceneManager::LoadSceneNow(scene);
  } catch (const ContentError& e) {
    Log::Error(e.what());
    return 2;
  }
  const int frames = options.frames > 0 ? options.frames : 600;
  if (options.realtime) {
    RealtimeFrames clock(engine);
    for (int i = 0; i < frames; ++i) clock.Step();
  } else {
    engine.RunFrames(frames);
  }
  Log::Info("headless: ran " + std::to_string(frames) + " frames of '" + SceneManager::ActiveSceneName() + "'");
  return 0;
}

}  // namespace fr
