// The SQLite store on disk: what reaches the file and when, and what it does with files it
// cannot read or write.
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "LockHolder.h"
#include "TempDir.h"
#include "platform/prefs/SqlitePrefsBackend.h"

namespace fr {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes, std::streamoff at = 0) {
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(path, std::ios::binary | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A plain SQLite connection, standing for a tool or a second copy of the game.
class RawDb {
 public:
  explicit RawDb(const fs::path& path) {
    sqlite3_open(path.c_str(), &db_);
    sqlite3_busy_timeout(db_, 2000);
  }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (error ? error : "?");
    }
    sqlite3_free(error);
  }
  /// The first column of the first row, as text ("" when there is no row).
  std::string Query(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      result = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
    return result;
  }

 private:
  sqlite3* db_ = nullptr;
};

class SqlitePrefsTest : public testing::Test {
 protected:
  std::unique_ptr<SqlitePrefsBackend> Open(const fs::path& file) {
    SqlitePrefsOptions options;
    options.onError = [this](const std::string& m) { errors.push_back(m); };
    options.busyTimeoutMs = 20;
    options.retryIntervalMs = 0;  // each write after a failed one tries the file again
    return std::make_unique<SqlitePrefsBackend>(file, options);
  }

  // A closed store file holding a few of the game's values.
  void MakeStore(const fs::path& path) {
    auto prefs = Open(path);
    prefs->SetInt("STORECOINS", 250);
    prefs->SetInt("SelectedLevel", 7);
    prefs->SetString("IsRated", "true");
    ASSERT_TRUE(prefs->IsPersistent());
  }

  test::TempDir dir;
  fs::path file = dir / "prefs.sqlite";
  std::vector<std::string> errors;
};

TEST_F(SqlitePrefsTest, AWriteIsInTheFileWhenItReturns) {
  auto prefs = Open(file);
  ASSERT_TRUE(prefs->IsPersistent());
  prefs->SetInt("STORECOINS", 1234);
  prefs->SetString("IsGotWelcomeGift", "true");

  // Another connection sees both while the store is still open: nothing waits for a flush.
  RawDb raw(file);
  EXPECT_EQ(raw.Query("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(raw.Query("SELECT ivalue FROM prefs WHERE key = 'STORECOINS'"), "1234");
  auto second = Open(file);
  EXPECT_EQ(second->GetString("IsGotWelcomeGift", ""), "true");

  prefs->DeleteKey("STORECOINS");
  EXPECT_EQ(raw.Query("SELECT count(*) FROM prefs WHERE key = 'STORECOINS'"), "0");
  EXPECT_TRUE(errors.empty());
}

TEST_F(SqlitePrefsTest, MakesAMissingDataFolder) {
  const fs::path nested = dir / "a" / "b" / "prefs.sqlite";
  Open(nested)->SetInt("UnlockedLevel", 9);
  EXPECT_EQ(Open(nested)->GetInt("UnlockedLevel", 1), 9);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SqlitePrefsTest, AnEmptyFileBecomesAStore) {
  WriteBytes(file, "");
  Open(file)->SetInt("Music", 0);
  EXPECT_EQ(Open(file)->GetInt("Music", 1), 0);
  EXPECT_TRUE(errors.empty());
}

// Files the store cannot read: it says so once, runs on defaults in memory, and leaves the file
// exactly as it found it.
struct UnreadableFile {
  const char* name;
  std::function<void(const fs::path&)> make;
};

TEST_F(SqlitePrefsTest, LeavesAFileItCannotReadUntouched) {
  const std::vector<UnreadableFile> cases = {
      {"text file", [](const fs::path& f) { WriteBytes(f, std::string(3000, 'z') + "\n"); }},
      {"damaged header",
       [this](const fs::path& f) {
         MakeStore(f);
         WriteBytes(f, "garbage garbage!");
       }},
      {"damaged pages",
       [this](const fs::path& f) {
         MakeStore(f);
         const auto size = static_cast<size_t>(fs::file_size(f));
         ASSERT_GT(size, 4096u);
         WriteBytes(f, std::string(size - 4096, '\x5a'), 4096);
       }},
      {"a table of another layout",
       [](const fs::path& f) {
         RawDb raw(f);
         raw.Exec("CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('STORECOINS', x'01')");
       }},
  };
  int n = 0;
  for (const UnreadableFile& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path f = dir / ("unreadable" + std::to_string(++n) + ".sqlite");
    c.make(f);
    const std::string before = ReadBytes(f);
    errors.clear();
    {
      auto prefs = Open(f);
      EXPECT_FALSE(prefs->IsPersistent());
      EXPECT_EQ(prefs->GetInt("STORECOINS", -1), -1);
      EXPECT_FALSE(prefs->HasKey("IsRated"));
      prefs->SetInt("STORECOINS", 99);
      prefs->SetString("IsRated", "false");
      prefs->DeleteAll();
      prefs->SetInt("Gold", 5);
      EXPECT_EQ(prefs->GetInt("Gold", 0), 5);  // the session still works, in memory
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(f.string()), std::string::npos) << errors[0];
    EXPECT_TRUE(ReadBytes(f) == before) << "the file was changed";
  }
}

TEST_F(SqlitePrefsTest, ADataFolderThatCannotBeMadeFallsBackToMemory) {
  WriteBytes(dir / "blocker", "a file where the folder should be");
  auto prefs = Open(dir / "blocker" / "sub" / "prefs.sqlite");
  EXPECT_FALSE(prefs->IsPersistent());
  prefs->SetInt("SelectedLevel", 3);
  EXPECT_EQ(prefs->GetInt("SelectedLevel", 1), 3);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SqlitePrefsTest, ValuesOfTheWrongTypeReadAsAbsentAndStayInTheFile) {
  MakeStore(file);
  {
    RawDb raw(file);
    raw.Exec(
        "INSERT INTO prefs VALUES"
        "('Text', 1, 'abc', NULL), ('Null', 1, NULL, NULL), ('TooBig', 1, 4294967296, NULL),"
        "('Fraction', 1, 1.5, NULL), ('NoString', 2, NULL, NULL), ('Blob', 2, NULL, x'00ff'),"
        "('OddKind', 9, 1, '1')");
  }
  {
    auto prefs = Open(file);
    EXPECT_TRUE(prefs->IsPersistent());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("7 stored value"), std::string::npos) << errors[0];
    EXPECT_EQ(prefs->GetInt("STORECOINS", 0), 250);
    EXPECT_EQ(prefs->GetString("IsRated", ""), "true");
    for (const char* key : {"Text", "Null", "TooBig", "Fraction", "NoString", "Blob", "OddKind"}) {
      SCOPED_TRACE(key);
      EXPECT_FALSE(prefs->HasKey(key));
      EXPECT_EQ(prefs->GetInt(key, -5), -5);
      EXPECT_EQ(prefs->GetString(key, "-"), "-");
    }
    prefs->SetInt("Text", 3);     // the game's own write replaces the bad value
    prefs->DeleteKey("OddKind");  // and a delete removes it from the file
  }
  EXPECT_EQ(RawDb(file).Query("SELECT count(*) FROM prefs"), "9");
  errors.clear();
  auto prefs = Open(file);
  EXPECT_EQ(prefs->GetInt("Text", 0), 3);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("5 stored value"), std::string::npos) << errors[0];
}

TEST_F(SqlitePrefsTest, AFailedWriteIsKeptAndSavedWithTheNextOne) {
  MakeStore(file);
  auto prefs = Open(file);
  RawDb locker(file);  // takes the write lock, as a stuck second copy of the game would

  locker.Exec("BEGIN IMMEDIATE");
  prefs->SetInt("StarsCount", 4);
  prefs->SetString("IsRated", "false");
  EXPECT_EQ(prefs->GetInt("StarsCount", 0), 4);
  EXPECT_TRUE(prefs->HasUnsavedChanges());
  EXPECT_EQ(errors.size(), 1u) << "a failing file is told once, not once per write";
  locker.Exec("ROLLBACK");
  prefs->SetInt("Sound", 0);
  EXPECT_FALSE(prefs->HasUnsavedChanges());
  {
    auto reader = Open(file);
    EXPECT_EQ(reader->GetInt("StarsCount", 0), 4);
    EXPECT_EQ(reader->GetString("IsRated", ""), "false");
    EXPECT_EQ(reader->GetInt("Sound", 1), 0);
  }

  locker.Exec("BEGIN IMMEDIATE");
  prefs->DeleteAll();
  prefs->SetInt("SelectedLevel", 2);
  EXPECT_EQ(errors.size(), 2u) << "a new failure after a success is told again";
  locker.Exec("ROLLBACK");
  prefs->SetInt("Music", 0);
  EXPECT_FALSE(prefs->HasUnsavedChanges());
  prefs.reset();

  auto reopened = Open(file);
  EXPECT_FALSE(reopened->HasKey("STORECOINS"));
  EXPECT_FALSE(reopened->HasKey("StarsCount"));
  EXPECT_EQ(reopened->GetInt("SelectedLevel", 1), 2);
  EXPECT_EQ(reopened->GetInt("Music", 1), 0);
  EXPECT_EQ(errors.size(), 2u);
}

TEST_F(SqlitePrefsTest, AStoreLockedByAnotherProcessNeverHoldsUpWritesAndGetsThemAtClose) {
  MakeStore(file);
  SqlitePrefsOptions options;  // the game's own waits
  options.onError = [this](const std::string& m) { errors.push_back(m); };
  {
    LockHolder holder(file);
    ASSERT_TRUE(holder.held());
    auto prefs = std::make_unique<SqlitePrefsBackend>(file, options);
    ASSERT_TRUE(prefs->IsPersistent());
    // A level's worth of writes: each used to wait the whole busy time again.
    for (int i = 1; i <= 200; ++i) {
      prefs->SetInt("STORECOINS", 250 + i);
      prefs->SetString("IsRated", i % 2 ? "false" : "true");
    }
    EXPECT_LE(prefs->LockWaitMs(), options.writeWaitMs + 2) << "writes waited for the held file";
    EXPECT_EQ(prefs->GetInt("STORECOINS", 0), 450);
    EXPECT_TRUE(prefs->HasUnsavedChanges());
    EXPECT_EQ(errors.size(), 1u);
    // The other process lets go before the game ends: the close saves what waited.
    holder.Release();
    prefs.reset();
  }
  {
    RawDb raw(file);
    EXPECT_EQ(raw.Query("SELECT ivalue FROM prefs WHERE key = 'STORECOINS'"), "450");
    EXPECT_EQ(raw.Query("SELECT svalue FROM prefs WHERE key = 'IsRated'"), "true");
  }
  EXPECT_EQ(errors.size(), 1u);

  // Held through the close too: the close waits its busy time once, then says what was lost.
  LockHolder holder(file);
  ASSERT_TRUE(holder.held());
  options.busyTimeoutMs = 50;
  auto prefs = std::make_unique<SqlitePrefsBackend>(file, options);
  prefs->SetInt("STORECOINS", 7);
  prefs.reset();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[2].find("1 change(s) could not be saved"), std::string::npos) << errors[2];
}

// Runs `body` in a child process that cannot override file permissions (root drops to the
// "nobody" user) and returns what the body reported; "" means all was well.
std::string RunUnprivileged(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string report;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
      report = "cannot leave root";
    } else {
      report = body();
    }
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

TEST_F(SqlitePrefsTest, AReadOnlyStoreGivesItsValuesAndKeepsChangesInMemory) {
  struct ReadOnlyCase {
    const char* name;
    fs::perms folder;
    bool unappliedJournal;  // the newest coins (260) are still in the journal beside the file
  };
  for (const ReadOnlyCase& c : {ReadOnlyCase{"read-only file", fs::perms::all, false},
                                ReadOnlyCase{"read-only file with a journal", fs::perms::all, true},
                                ReadOnlyCase{"read-only folder", fs::perms(0555), false},
                                ReadOnlyCase{"read-only folder with a journal", fs::perms(0555), true}}) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir / c.name;
    const fs::path f = folder / "prefs.sqlite";
    const fs::path journal = folder / "prefs.sqlite-wal";
    MakeStore(f);
    if (c.unappliedJournal) {
      // Copies the file and its journal while a store still has them open, as after a crash.
      const fs::path live = dir / "live.sqlite";
      MakeStore(live);
      auto prefs = Open(live);
      prefs->SetInt("STORECOINS", 260);
      fs::copy_file(live, f, fs::copy_options::overwrite_existing);
      fs::copy_file(live.string() + "-wal", journal);
      fs::permissions(journal, fs::perms(0444));
    }
    // Coins as a correct reading gives them. Through a folder it cannot write, SQLite cannot
    // apply the journal, so the store must not show the stale 250 of the file alone.
    const bool readable = !(c.unappliedJournal && c.folder != fs::perms::all);
    const int coins = !readable ? 0 : c.unappliedJournal ? 260 : 250;
    const std::string before = ReadBytes(f);
    fs::permissions(dir.Path(), fs::perms(0755));
    fs::permissions(f, fs::perms(0444));
    fs::permissions(folder, c.folder);

    const std::string report = RunUnprivileged([&]() -> std::string {
      if (access(f.c_str(), W_OK) == 0) return "the file is still writable; nothing is tested";
      std::vector<std::string> told;
      SqlitePrefsOptions options;
      options.onError = [&](const std::string& m) { told.push_back(m); };
      SqlitePrefsBackend prefs(f, options);
      std::string bad;
      if (prefs.IsPersistent()) bad += "claims to be persistent; ";
      if (told.size() != 1) bad += "told " + std::to_string(told.size()) + " errors; ";
      if (prefs.GetInt("STORECOINS", 0) != coins)
        bad += "coins " + std::to_string(prefs.GetInt("STORECOINS", 0)) + "; ";
      if (prefs.GetString("IsRated", "") != (readable ? "true" : "")) bad += "string wrong; ";
      prefs.SetInt("STORECOINS", 999);
      prefs.SetInt("Gold", 3);
      if (prefs.GetInt("STORECOINS", 0) != 999 || prefs.GetInt("Gold", 0) != 3) bad += "changes not kept; ";
      if (told.size() != 1) bad += "writes told more errors; ";
      return bad;
    });
    EXPECT_EQ(report, "");

    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(f, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_TRUE(ReadBytes(f) == before) << "the file was changed";
    EXPECT_EQ(Open(f)->GetInt("STORECOINS", 0), c.unappliedJournal ? 260 : 250);
  }
}

}  // namespace
}  // namespace fr
