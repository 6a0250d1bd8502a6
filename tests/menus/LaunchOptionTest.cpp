// The flockrun program's --notification option: the game opens as if from a notification tap.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "ProgramRun.h"

namespace fr::test {
namespace {

using RunResult = fr::test::ProgramRun;

// Each test gets a folder of its own, handed to the program as its data folder, so a schedule file
// found there can only come from that test's runs.
class LaunchNotification : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    folder =
        std::filesystem::temp_directory_path() / ("flockrun_launch_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // With an error code the removal reports failure instead of throwing out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string Menu(const std::string& extra) const {
    return "--headless --scene 1 --frames 90 --data-dir " + folder.string() + " " + extra;
  }
  std::filesystem::path folder;
};

TEST_F(LaunchNotification, RewardOpensTheChestGeneralDoesNotAndTheScheduleIsWritten) {
  struct Case {
    const char* option;
    const char* line;
    bool chest;
  };
  // The three runs share one folder, so the later two start on the schedule already written; the
  // count must still be 14 each time, not 28 after the second.
  for (const Case& c :
       {Case{"--notification Reward", "-------- Show Reward Popup", true},
        Case{"--notification General", "------ No Reward For this Notification", false}, Case{"", nullptr, false}}) {
    SCOPED_TRACE(c.option);
    const RunResult r = fr::test::RunProgram(FLOCK_PROGRAM, Menu(c.option));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // A null line means a plain start, where only the chest's absence is checked.
    if (c.line) {
      EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
    }
    // Checked both ways: the text must appear for Reward and be absent for the other two.
    EXPECT_EQ(r.output.find("Show Reward Popup") != std::string::npos, c.chest);
    std::ifstream in(folder / "notifications.json");
    ASSERT_TRUE(in.good());
    const auto doc = nlohmann::json::parse(in);
    EXPECT_EQ(doc["notifications"].size(), 14u);
    EXPECT_EQ(doc["notifications"][0]["callbackData"], "Reward");
  }
}

TEST_F(LaunchNotification, OtherDataIsRefused) {
  const RunResult r = fr::test::RunProgram(FLOCK_PROGRAM, Menu("--notification Bonus"));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("--notification"), std::string::npos) << r.output;
  // The refusal must come before any schedule is written.
  EXPECT_FALSE(std::filesystem::exists(folder / "notifications.json"));
}

}  // namespace
}  // namespace fr::test
