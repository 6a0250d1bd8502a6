// The flockrun program with no display: the game plays itself from the first scene, on the
// store in the data folder, and a second run goes on where the first stopped.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "ProgramRun.h"

namespace fr::test {
namespace {

using RunResult = fr::test::ProgramRun;

// Gives each test its own empty data folder, made before the test body and deleted with all its
// contents afterwards, so no saved progress passes from one test to another.
class SessionProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Two random numbers go into the name so that test processes running at the same time do not
    // share a store.
    folder =
        std::filesystem::temp_directory_path() / ("flockrun_session_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // With an error code passed, remove_all reports a failed delete through it instead of
    // throwing, and a leftover folder does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
};

TEST_F(SessionProgram, WithoutADisplayTheGamePlaysItselfAndTheNextRunGoesOn) {
  // Unsets both display variables, so the no-display path is taken on a desktop machine too. The
  // arguments below leave out --headless and --autopilot because the program has to choose both by
  // itself.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY ";
  const std::string args = "--quiet --until-level 1 --data-dir " + folder.string();
  const RunResult first = fr::test::RunProgram(FLOCK_PROGRAM, args, noDisplay);
  EXPECT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("no display"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("page=welcome action=accept\n"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("page=menu action=play\n"), std::string::npos) << first.output;
  // The leading newline ties the match to the start of a line.
  EXPECT_NE(first.output.find("\nlevel=1 kind="), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("session: played to level 1; level 2 is next\n"), std::string::npos) << first.output;
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite"));

  // The store file kept the accepted welcome page and the level reached.
  const RunResult second = fr::test::RunProgram(
      FLOCK_PROGRAM, "--headless --autopilot --until-level 2 --quiet --data-dir " + folder.string());
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(second.output.find("page=welcome"), std::string::npos) << second.output;
  // The trailing space keeps level=10 and the like from matching.
  EXPECT_EQ(second.output.find("level=1 "), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("level=2 kind="), std::string::npos) << second.output;
}

TEST_F(SessionProgram, FrameBudgetStopsTheSessionWithItsPlaceAndAFailingCode) {
  const RunResult r =
      fr::test::RunProgram(FLOCK_PROGRAM, "--headless --autopilot --quiet --frames 300 --until-level 5");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  // The text stops before the page name, so the test holds wherever the frames run out.
  EXPECT_NE(r.output.find("session: frame budget of 300 frames spent on the "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\nlevels=0 "), std::string::npos) << r.output;
}

}  // namespace
}  // namespace fr::test
