// The game started on a preference store it cannot fully use: a file that is not a database,
// a read-only file, and values of the wrong type. Each case starts the game scene as the host
// does, and checks the level the player is put on, the coins and switches the game works with,
// the log (each fault told once), and that the file still holds what the game could not read.
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "level/GameManager.h"
#include "level/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsBackend.h"
#include "platform/ui/Text.h"
#include "play/LevelRunner.h"
#include "play/RegisterGameTypes.h"
#include "prefs/TempDir.h"
#include "progress/StaticVariables.h"

using namespace fr;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs SQL on the store file directly, as a tool (or a damaged copy) would have left it.
void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
  sqlite3_free(error);
  sqlite3_close(db);
}

std::string Query(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  std::string out;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(stmt, 0);
    out = t ? reinterpret_cast<const char*>(t) : "NULL";
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return out;
}

/// A store the game wrote: level 7 selected and unlocked, 250 coins, 40 gold, music off.
void MakeGameStore(const fs::path& dir) {
  PlayerPrefs::UseDataDir(dir);
  StaticVariables::_iSelectedLevel = 7;
  StaticVariables::_iUnlockedLevel = 7;
  StaticVariables::StoreCoins = 250;
  StaticVariables::MusicOnOff = 0;
  PlayerPrefs::SetInt("Gold", 40);
  PlayerPrefs::SetBackend(nullptr);
}

/// What the player gets when the game starts on the store in `dir`.
struct Started {
  bool persistent = false;
  int level = 0;
  std::string levelLabel;
  int coins = -1, music = -1, gold = -1;
  int prefsErrors = 0;  ///< "prefs:" error lines in the log
  std::string firstError;
};

/// Opens the store as the host does (failures to the log), loads the game scene on it and
/// plays a second of it, reading the saved values as the pages do, twice.
Started StartGame(const fs::path& dir) {
  Log::Clear();
  Started s;
  s.persistent = PlayerPrefs::UseDataDir(dir, [](const std::string& m) { Log::Error(m); });
  {
    Engine engine;
    const std::string error = LevelRunner::LoadGameScene(engine);
    if (!error.empty()) {
      s.firstError = error;
      return s;
    }
    engine.RunSeconds(1.0f);
    for (int i = 0; i < 2; ++i) {
      s.coins = StaticVariables::StoreCoins;
      s.music = StaticVariables::MusicOnOff;
      s.gold = PlayerPrefs::GetInt("Gold", 0);
    }
    if (GameManager* gm = GameManager::Instance.Get()) s.level = gm->CurrentLevel;
    if (UIManager* ui = UIManager::Instance.Get())
      if (Text* t = ui->T_PlayAreaLevelNo.Get()) s.levelLabel = t->text;
  }
  for (const auto& line : Log::Lines()) {
    if (line.level != LogLevel::Error || line.text.rfind("prefs:", 0) != 0) continue;
    if (s.prefsErrors++ == 0) s.firstError = line.text;
  }
  PlayerPrefs::SetBackend(nullptr);
  return s;
}

// Runs `body` in a child process that cannot override file permissions (root drops to the
// "nobody" user) and returns what it reported; "" means all was well.
std::string RunUnprivileged(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string report;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      report = "cannot leave root";
    else
      report = body();
    if (write(fds[1], report.data(), report.size()) < 0) _exit(2);
    _exit(0);
  }
  close(fds[1]);
  std::string report;
  char buf[512];
  for (ssize_t got; (got = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(got));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child failed)";
  return report;
}

class BadSavedData : public testing::Test {
 protected:
  void SetUp() override { RegisterGameTypes(); }
  void TearDown() override { PlayerPrefs::SetBackend(nullptr); }
  test::TempDir dir;
  fs::path file = SqlitePrefsBackend::FileIn(dir.Path());
};

}  // namespace

TEST_F(BadSavedData, AStoreThatIsNotADatabaseStartsOnDefaultsAndIsLeftAsItWas) {
  const std::string text = "these are someone's notes, not the game's settings\n" + std::string(5000, 'x');
  std::ofstream(file, std::ios::binary) << text;
  const Started s = StartGame(dir.Path());
  EXPECT_FALSE(s.persistent);
  EXPECT_EQ(s.level, 1);
  EXPECT_EQ(s.levelLabel, "LEVEL 1");
  EXPECT_EQ(s.coins, 0);
  EXPECT_EQ(s.music, 1);
  EXPECT_EQ(s.prefsErrors, 1) << s.firstError;
  EXPECT_NE(s.firstError.find("not a readable database"), std::string::npos) << s.firstError;
  EXPECT_EQ(ReadBytes(file), text);
}

TEST_F(BadSavedData, ValuesOfTheWrongTypeStartOnTheirDefaultsEachToldOnceAndKept) {
  MakeGameStore(dir.Path());
  // Text where numbers belong (the game's own form), and a number column holding text (a
  // damaged row); "Gold" and "UnlockedLevel" stay sound.
  Sql(file,
      "UPDATE prefs SET kind = 2, ivalue = NULL, svalue = 'seven' WHERE key = 'SelectedLevel';"
      "UPDATE prefs SET kind = 2, ivalue = NULL, svalue = 'lots' WHERE key = 'STORECOINS';"
      "UPDATE prefs SET ivalue = 'off' WHERE key = 'Music';");
  const Started s = StartGame(dir.Path());
  EXPECT_TRUE(s.persistent);
  EXPECT_EQ(s.level, 1);  // the default of the selected level
  EXPECT_EQ(s.levelLabel, "LEVEL 1");
  EXPECT_EQ(s.coins, 0);
  EXPECT_EQ(s.music, 1);
  EXPECT_EQ(s.gold, 40);
  // One line for the damaged row (at open), one for each key read as the wrong kind, however
  // often the game read them.
  EXPECT_EQ(s.prefsErrors, 3) << s.firstError;
  EXPECT_EQ(Log::Count("'SelectedLevel' holds text"), 1);
  EXPECT_EQ(Log::Count("'STORECOINS' holds text"), 1);
  EXPECT_EQ(Log::Count("wrong type ('Music')"), 1);
  // Starting the game wrote none of them over.
  EXPECT_EQ(Query(file, "SELECT svalue FROM prefs WHERE key = 'SelectedLevel'"), "seven");
  EXPECT_EQ(Query(file, "SELECT svalue FROM prefs WHERE key = 'STORECOINS'"), "lots");
  EXPECT_EQ(Query(file, "SELECT ivalue FROM prefs WHERE key = 'Music'"), "off");
  EXPECT_EQ(Query(file, "SELECT ivalue FROM prefs WHERE key = 'UnlockedLevel'"), "7");
}

TEST_F(BadSavedData, AReadOnlyStoreStartsOnItsValuesKeepsChangesInMemoryAndIsLeftAsItWas) {
  MakeGameStore(dir.Path());
  const std::string before = ReadBytes(file);
  fs::permissions(dir.Path(), fs::perms(0755));
  fs::permissions(file, fs::perms(0444));
  const std::string report = RunUnprivileged([&]() -> std::string {
    if (access(file.c_str(), W_OK) == 0) return "the file is still writable; nothing is tested";
    const Started s = StartGame(dir.Path());
    std::string bad;
    if (s.persistent) bad += "claims to be persistent; ";
    if (s.level != 7 || s.levelLabel != "LEVEL 7")
      bad += "level " + std::to_string(s.level) + " " + s.levelLabel + "; ";
    if (s.coins != 250 || s.music != 0 || s.gold != 40) bad += "values not read; ";
    if (s.prefsErrors != 1) bad += std::to_string(s.prefsErrors) + " prefs errors (" + s.firstError + "); ";
    // A session on it still keeps what the player earns, in memory.
    PlayerPrefs::UseDataDir(dir.Path(), [](const std::string&) {});
    StaticVariables::StoreCoins = StaticVariables::StoreCoins + 25;
    if (StaticVariables::StoreCoins != 275) bad += "coins not kept in memory; ";
    PlayerPrefs::SetBackend(nullptr);
    return bad;
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(ReadBytes(file), before);
}

TEST_F(BadSavedData, LevelsOutsideTheGameAreBroughtIntoRangeOnceAndTheCourseIsPlayed) {
  struct Case {
    int selected, unlocked;  // as stored (by hand, or by an older build)
    int played, unlocked2;   // the level the game scene plays, and the unlocked level kept
  };
  const Case cases[] = {
      {0, 0, 1, 1}, {-4, 7, 7, 7}, {99, 99, 65, 65}, {70, 12, 12, 12}, {12, 200, 12, 65}, {30, 30, 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("selected " + std::to_string(c.selected) + ", unlocked " + std::to_string(c.unlocked));
    fs::remove(file);
    MakeGameStore(dir.Path());
    Sql(file, "UPDATE prefs SET ivalue = " + std::to_string(c.selected) + " WHERE key = 'SelectedLevel';" +
                  "UPDATE prefs SET ivalue = " + std::to_string(c.unlocked) + " WHERE key = 'UnlockedLevel';");
    Log::Clear();
    PlayerPrefs::UseDataDir(dir.Path(), [](const std::string& m) { Log::Error(m); });
    bool course = false;
    int level = 0;
    std::string label;
    {
      Engine engine;
      ASSERT_EQ(LevelRunner::LoadGameScene(engine), "");
      engine.RunSeconds(1.0f);
      GameManager* gm = GameManager::Instance.Get();
      ASSERT_NE(gm, nullptr);
      level = gm->CurrentLevel;
      course = bool(gm->levelObject) && !gm->player.empty();
      if (UIManager* ui = UIManager::Instance.Get())
        if (Text* t = ui->T_PlayAreaLevelNo.Get()) label = t->text;
      // The next start finds the store in range and says nothing more.
      StaticVariables::KeepLevelsInRange();
    }
    PlayerPrefs::SetBackend(nullptr);
    EXPECT_EQ(level, c.played);
    EXPECT_EQ(label, "LEVEL " + std::to_string(c.played));
    EXPECT_TRUE(course) << "the level's course is built and its runners play";
    const bool repaired = c.played != c.selected || c.unlocked2 != c.unlocked;
    EXPECT_EQ(Log::Count("lie outside 1..65"), repaired ? 1 : 0);
    EXPECT_EQ(Query(file, "SELECT ivalue FROM prefs WHERE key = 'SelectedLevel'"), std::to_string(c.played));
    EXPECT_EQ(Query(file, "SELECT ivalue FROM prefs WHERE key = 'UnlockedLevel'"), std::to_string(c.unlocked2));
  }
}
