#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>

#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PrefsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fr {

/// Receives one line of text for each failure of the store, e.g. "prefs: ... is not a readable
/// database ...". Each failure is told once, not once per call.
using PrefsErrorHandler = std::function<void(const std::string& message)>;

/// How a SQLite preference store is opened; the defaults suit the game.
struct SqlitePrefsOptions {
  /// Where failures are told; when empty they are written to stderr.
  PrefsErrorHandler onError;
  /// How long the last save at close waits for another connection to let go of the file, in
  /// milliseconds; only a second copy of the game or a tool holds the file.
  int busyTimeoutMs = 1000;
  /// How long a write during play waits for the file, in milliseconds: a frame's worth at most.
  /// Once a write found the file held, later writes do not wait at all until one gets through.
  int writeWaitMs = 10;
  /// After a write fails, the file is left alone this long (writes stay in memory), in
  /// milliseconds; the next write after that tries again, so a held or full file costs one
  /// attempt now and then, not one per write.
  int retryIntervalMs = 1000;
};

/// The preference store kept in one SQLite file (`<data folder>/prefs.sqlite`).
///
/// Every write is its own transaction, committed to the write-ahead journal before the call
/// returns, so a value whose write returned survives the process being killed at any moment
/// after (the way a phone ends a game). The journal is synced at checkpoints rather than on
/// every commit (`synchronous=NORMAL`): a power cut may take back the last few writes but never
/// damages the file, and a write costs tens of microseconds instead of a disk sync.
/// Reads come from an in-memory copy loaded at open.
///
/// The store never fails toward the game. A file it cannot read (not a database, damaged, of
/// another layout) is left untouched and the session runs on defaults in memory; a read-only file
/// gives its values but keeps changes in memory. A write that fails is kept in memory and tried
/// again with the first write after a short pause, and once more (waiting for a held file) when
/// the store closes. A valid file that cannot be written at all (a full disk, a read-only
/// folder) is still read, so the player keeps their progress; the session then says once that
/// progress cannot be saved. Each such failure is told once through the error handler.
class SqlitePrefsBackend final : public PrefsBackend {
 public:
  /// Name of the store's file inside the data folder.
  static constexpr const char* kFileName = "prefs.sqlite";
  /// The store's file inside `dataDir`.
  static std::filesystem::path FileIn(const std::filesystem::path& dataDir);

  /// Opens (creating when absent) the store at `file`, creating its folder when missing.
  explicit SqlitePrefsBackend(std::filesystem::path file, SqlitePrefsOptions options = {});
  ~SqlitePrefsBackend() override;
  SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
  SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

  int GetInt(const std::string& key, int defaultValue) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

  /// Replaces where later failures are told (null: stderr).
  void SetOnError(PrefsErrorHandler handler);
  /// True when writes go to the file; false when it could not be opened, read or written at
  /// open, in which case this session's values live in memory only.
  bool IsPersistent() const { return db_ != nullptr; }
  /// True when some write failed to reach the file and waits to be tried again.
  bool HasUnsavedChanges() const { return !unsaved_.empty() || unsavedDeleteAll_; }
  /// The store's file.
  const std::filesystem::path& Path() const { return path_; }
  /// Milliseconds this store has spent waiting for other connections to let go of the file.
  long long LockWaitMs() const { return waitedMs_; }

 private:
  void Open();
  bool OpenConnection(const std::string& name, int flags, std::string& error);
  bool OpenImmutable(std::string& error);
  bool OpenReadOnly(std::string& error);
  static int OnBusy(void* self, int count);
  bool Load(std::string& error);
  bool Setup(std::string& error);
  void Close();
  void Save(const std::string& key);
  bool FlushPending(const std::string* first, int waitMs);
  bool WriteKey(const std::string& key, std::string& error);
  void ReportWriteFailure(const std::string& what, const std::string& error);
  void Report(const std::string& message) const;

  std::filesystem::path path_;
  SqlitePrefsOptions options_;
  MemoryPrefsBackend cache_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::unordered_set<std::string> unsaved_;
  bool unsavedDeleteAll_ = false;
  bool writeFailureTold_ = false;
  int waitAllowanceMs_ = 0;  // how long the running statement may still wait for the file
  long long waitedMs_ = 0;
  bool lastWriteFailed_ = false;
  std::chrono::steady_clock::time_point retryAt_{};
};

}  // namespace fr
