// A short soak: the autopilot plays the first levels twice in a row on one preference store (a
// real SQLite file); no round logs an error and the live objects are the same in both rounds,
// with the last level on its end page and once its engine is gone.
#include <gtest/gtest.h>

#include "SoakRun.h"
#include "platform/core/Object.h"
#include "platform/prefs/PlayerPrefs.h"
#include "play/RegisterGameTypes.h"
#include "prefs/TempDir.h"

using namespace fr;

TEST(Soak, TwoRoundsOfTheFirstLevelsLeaveTheSameLiveObjects) {
  RegisterGameTypes();
  test::TempDir dir;
  ASSERT_TRUE(PlayerPrefs::UseDataDir(dir.Path()));
  const int liveBefore = Object::LiveCount();
  SoakOptions options;
  options.firstLevel = 1;
  options.lastLevel = 3;
  options.rounds = 2;
  const auto rounds = RunSoak(options);
  ASSERT_EQ(rounds.size(), 2u);
  std::string why;
  EXPECT_TRUE(SoakIsSteady(rounds, &why)) << why;
  for (const auto& r : rounds) {
    SCOPED_TRACE(r.Line());
    EXPECT_EQ(r.levels, 3);
    EXPECT_EQ(r.errors, 0) << r.firstError;
    EXPECT_GT(r.liveInPlay, 100);        // a level in play was counted
    EXPECT_EQ(r.liveAfter, liveBefore);  // and went entirely with its engine
  }
  EXPECT_EQ(rounds[0].complete + rounds[0].fail, rounds[1].complete + rounds[1].fail);
  EXPECT_EQ(rounds[0].liveInPlay, rounds[1].liveInPlay);
  PlayerPrefs::SetBackend(nullptr);
}
