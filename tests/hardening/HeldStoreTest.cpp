// The flockrun program on a store another process holds (a second copy of the game, a tool
// stuck in a write): the levels play on, the store says once that it cannot save, and what it
// could not save reaches the file when the program ends, once the other process lets go.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "ProgramRun.h"
#include "prefs/LockHolder.h"
#include "prefs/TempDir.h"

namespace fr::test {
namespace {

int IntIn(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  int value = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT ivalue FROM prefs WHERE key = '" + key + "'";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST(HeldStore, LevelsPlayedWhileAnotherProcessHoldsTheStoreAreSavedWhenTheProgramEnds) {
  TempDir data;
  const std::string program =
      std::string("'") + FLOCK_PROGRAM + "' --headless --autopilot --data-dir " + data.Path().string() + " --levels ";
  const ProgramRun first =
      RunProgram(FLOCK_PROGRAM, "--headless --autopilot --quiet --levels 1-1 --data-dir " + data.Path().string());
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const auto store = data / "prefs.sqlite";
  ASSERT_EQ(IntIn(store, "UnlockedLevel"), 2);

  // Held for the whole run of levels 2 and 3; let go only as the program prints its summary.
  LockHolder holder(store);
  ASSERT_TRUE(holder.held());
  FILE* pipe = popen((program + "2-3 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char line[4096];
  while (fgets(line, sizeof line, pipe)) {
    output += line;
    if (std::string(line).rfind("levels=2 ", 0) == 0) holder.Release();
  }
  const int status = pclose(pipe);
  holder.Release();
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_EQ(Occurrences(output, "result=complete"), 2) << output;
  EXPECT_EQ(Occurrences(output, "prefs: cannot save"), 1) << output;
  EXPECT_EQ(output.find("could not be saved"), std::string::npos) << output;
  EXPECT_EQ(IntIn(store, "UnlockedLevel"), 4);
}

}  // namespace
}  // namespace fr::test
