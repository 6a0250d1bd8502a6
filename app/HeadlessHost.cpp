#include "HeadlessHost.h"

#include <cstdio>

#include "platform/content/ContentPaths.h"
#include "platform/content/SceneManager.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/GameTypes.h"

namespace fr {

int RunHeadless(const HostOptions& options) {
  Log::SetEcho(!options.quiet);
  if (!options.contentDir.empty()) ContentPaths::SetRoot(options.contentDir);
  RegisterGameTypes();
  Random::InitState(options.seed);
  const auto dataDir = options.dataDir.empty() ? PlayerPrefs::DefaultDataDir() : std::filesystem::path(options.dataDir);
  PlayerPrefs::UseDataDir(dataDir, [](const std::string& message) { Log::Error(message); });

  Engine engine;
  const std::string scene = options.scene.empty() ? "0" : options.scene;
  try {
    SceneManager::LoadSceneNow(scene);
  } catch (const ContentError& e) {
    Log::Error(e.what());
    return 2;
  }
  const int frames = options.frames > 0 ? options.frames : 600;
  engine.RunFrames(frames);
  Log::Info("headless: ran " + std::to_string(frames) + " frames of '" + SceneManager::ActiveSceneName() + "'");
  return 0;
}

}  // namespace fr
