// The game's own content: every scene in the build list loads without an error.
#include <gtest/gtest.h>

#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "progress/GameTypes.h"

using namespace fr;

TEST(SceneContent, BuildListNamesTheFourScenesAndEachLoads) {
  RegisterGameTypes();
  SceneManager::Reset();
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
}
