// The game's own content: every scene in the build list loads without an error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/DataFolder.h"
#include "play/RegisterGameTypes.h"

using namespace fr;

TEST(SceneContent, BuildListNamesTheFourScenesAndEachLoads) {
  RegisterGameTypes();
  SceneManager::Reset();
  // The scenes plan notifications and log analytics into the data folder: keep them off the
  // player's own.
  const auto data = std::filesystem::temp_directory_path() / ("flockrun_scenes_" + std::to_string(::getpid()));
  DataFolder::Set(data);
  const auto& build = SceneManager::BuildList();
  ASSERT_EQ(build.size(), 4u);
  EXPECT_EQ(build[3], "InGameFinal");
  for (size_t i = 0; i < build.size(); ++i) {
    Engine engine;
    Log::Clear();
    ASSERT_NO_THROW(SceneManager::LoadSceneNow(std::to_string(i))) << build[i];
    engine.RunFrames(3);
    for (const auto& l : Log::Lines()) EXPECT_NE(l.level, LogLevel::Error) << build[i] << ": " << l.text;
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), int(i));
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}
