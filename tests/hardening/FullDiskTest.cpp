// The game on a full disk, for real: a small tmpfs filled to the last byte. The saved progress
// is still read and played on, the game says once that it cannot be saved, and a file the game
// rewrites (the notification schedule, a downloaded video) is either written whole or left as
// it was, never cut to nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "SmallDisk.h"
#include "platform/core/Log.h"
#include "platform/net/DataFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsBackend.h"

namespace fr::test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

int LogLinesWith(const std::string& part) {
  int n = 0;
  for (const auto& line : Log::Lines()) n += line.text.find(part) != std::string::npos;
  return n;
}

bool HasPartFiles(const fs::path& dir) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().extension() == ".part") return true;
  return false;
}

#define REQUIRE_DISK(disk) \
  if (!(disk).ok()) GTEST_SKIP() << (disk).why()

TEST(FullDisk, TheSessionGoesOnFromTheSavedLevelAndSaysOnceThatProgressCannotBeSaved) {
  SmallDisk disk;
  REQUIRE_DISK(disk);
  const fs::path data = disk.path() / "data";
  const std::string args = "--headless --autopilot --data-dir " + data.string();
  const ProgramRun first = RunProgram(FLOCK_PROGRAM, args + " --quiet --until-level 2");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_NE(first.output.find("level 3 is next"), std::string::npos) << first.output;
  const std::string schedule = ReadAll(data / "notifications.json");
  ASSERT_GT(Occurrences(schedule, "\"callbackData\""), 1) << schedule;

  ASSERT_TRUE(disk.Fill());
  const ProgramRun second = RunProgram(FLOCK_PROGRAM, args + " --until-level 3");
  EXPECT_EQ(second.exitCode, 0) << second.output;
  // The saved progress was read: no welcome page again, and play goes on at level 3.
  EXPECT_EQ(second.output.find("page=welcome"), std::string::npos) << second.output;
  EXPECT_EQ(second.output.find("level=1 "), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("level=3 kind="), std::string::npos) << second.output;
  EXPECT_EQ(Occurrences(second.output, "progress cannot be saved"), 1) << second.output;
  // The schedule the game could not rewrite is the one it had, told once.
  EXPECT_EQ(ReadAll(data / "notifications.json"), schedule);
  EXPECT_EQ(Occurrences(second.output, "cannot write " + (data / "notifications.json").string()), 1) << second.output;
  EXPECT_FALSE(HasPartFiles(data));
}

TEST(FullDisk, AStoreThatFillsTheDiskInPlayKeepsItsValuesAndSavesThemWhenSpaceComesBack) {
  SmallDisk disk;
  REQUIRE_DISK(disk);
  const fs::path file = disk.path() / "prefs.sqlite";
  std::vector<std::string> errors;
  SqlitePrefsOptions options;
  options.onError = [&](const std::string& m) { errors.push_back(m); };
  {
    SqlitePrefsBackend prefs(file, options);
    ASSERT_TRUE(prefs.IsPersistent());
    prefs.SetInt("STORECOINS", 100);
    ASSERT_TRUE(disk.Fill());
    // Long values, so the journal has to grow into the space that is not there.
    for (int i = 0; i < 40; ++i) prefs.SetString("Big_" + std::to_string(i), std::string(4096, char('a' + i % 26)));
    prefs.SetInt("STORECOINS", 250);
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_EQ(prefs.GetInt("STORECOINS", 0), 250);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("cannot save") != std::string::npos; }),
              1);
    disk.Free();
  }  // closing saves what waited
  SqlitePrefsBackend again(file, options);
  EXPECT_EQ(again.GetInt("STORECOINS", 0), 250);
  EXPECT_EQ(again.GetString("Big_39", ""), std::string(4096, char('a' + 39 % 26)));
}

TEST(FullDisk, AStoreWhoseJournalHoldsTheNewestValuesIsReadOnAFullDisk) {
  // A game killed with its journal not yet folded back, then the disk filled up.
  SmallDisk disk;
  REQUIRE_DISK(disk);
  const fs::path file = disk.path() / "prefs.sqlite";
  std::vector<std::string> errors;
  SqlitePrefsOptions options;
  options.onError = [&](const std::string& m) { errors.push_back(m); };
  {
    const fs::path live = disk.path() / "live.sqlite";
    SqlitePrefsBackend prefs(live, options);
    prefs.SetInt("STORECOINS", 250);
    prefs.SetInt("UnlockedLevel", 9);
    fs::copy_file(live, file);
    fs::copy_file(live.string() + "-wal", file.string() + "-wal");
  }
  ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
  ASSERT_TRUE(disk.Fill());
  SqlitePrefsBackend prefs(file, options);
  EXPECT_EQ(prefs.GetInt("STORECOINS", 0), 250);
  EXPECT_EQ(prefs.GetInt("UnlockedLevel", 1), 9);
  EXPECT_EQ(errors.size(), prefs.IsPersistent() ? 0u : 1u);
}

TEST(FullDisk, AFileWriteThatFailsLeavesTheOldFileWholeAndIsToldOncePerFile) {
  SmallDisk disk;
  REQUIRE_DISK(disk);
  DataFolder::Set(disk.path() / "data");
  Log::Clear();
  const std::string old = "{\"notifications\": [1, 2, 3]}\n";
  ASSERT_TRUE(DataFolder::WriteFile("notifications.json", old));
  ASSERT_TRUE(disk.Fill());

  for (int i = 0; i < 15; ++i) EXPECT_FALSE(DataFolder::WriteFile("notifications.json", old + old));
  EXPECT_EQ(ReadAll(DataFolder::FileFor("notifications.json")), old);
  // A download that does not fit leaves no file to be taken for a downloaded one.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(DataFolder::WriteFile("promo.mp4", std::string(256 * 1024, 'v')));
  EXPECT_FALSE(fs::exists(DataFolder::FileFor("promo.mp4")));
  EXPECT_FALSE(HasPartFiles(DataFolder::Path()));
  EXPECT_EQ(LogLinesWith("cannot write " + DataFolder::FileFor("notifications.json").string()), 1);
  EXPECT_EQ(LogLinesWith("cannot write " + DataFolder::FileFor("promo.mp4").string()), 1);

  // Space again: the write goes through, and a later failure is news again.
  disk.Free();
  ASSERT_TRUE(DataFolder::WriteFile("notifications.json", old + old));
  EXPECT_EQ(ReadAll(DataFolder::FileFor("notifications.json")), old + old);
  ASSERT_TRUE(disk.Fill());
  EXPECT_FALSE(DataFolder::WriteFile("notifications.json", old + old + old));
  EXPECT_EQ(LogLinesWith("cannot write " + DataFolder::FileFor("notifications.json").string()), 2);
  DataFolder::Set(PlayerPrefs::DefaultDataDir());
}

}  // namespace
}  // namespace fr::test
