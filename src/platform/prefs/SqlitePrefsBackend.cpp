#include "platform/prefs/SqlitePrefsBackend.h"

#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace fr {
namespace {

// The `kind` column: which of the two value columns holds the key's value.
constexpr int kKindInt = 1;
constexpr int kKindString = 2;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, svalue TEXT)";

std::string Quoted(const std::string& key) { return "'" + key + "'"; }

std::string ErrorOf(sqlite3* db, int rc) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

// Runs one statement that returns no rows we need.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Makes `path` safe inside a "file:" URI.
std::string UriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Steps a prepared write once and resets it, so each call is one committed transaction.
bool StepWrite(sqlite3* db, sqlite3_stmt* stmt, std::string& error) {
  const int rc = sqlite3_step(stmt);
  const bool done = rc == SQLITE_DONE;
  if (!done) error = ErrorOf(db, rc);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return done;
}

// Failures of the file or the disk rather than of its content: the file may still be read
// another way (read-only, or as it stands on disk).
bool IsStorageFailure(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL ||
         primary == SQLITE_IOERR || primary == SQLITE_PERM;
}

}  // namespace

std::filesystem::path SqlitePrefsBackend::FileIn(const std::filesystem::path& dataDir) { return dataDir / kFileName; }

SqlitePrefsBackend::SqlitePrefsBackend(std::filesystem::path file, SqlitePrefsOptions options)
    : path_(std::move(file)), options_(std::move(options)) {
  Open();
}

SqlitePrefsBackend::~SqlitePrefsBackend() { Close(); }

void SqlitePrefsBackend::Open() {
  const std::string where = path_.string();
  const std::filesystem::path dir = path_.parent_path();
  if (!dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      Report("prefs: cannot create the data folder " + dir.string() + " (" + ec.message() +
             "); settings are kept in memory for this session");
      return;
    }
  }

  std::string error;
  // Opening is not in the frame loop: it may wait for a file another copy holds.
  waitAllowanceMs_ = options_.busyTimeoutMs;
  if (!OpenConnection(where, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error)) {
    Report("prefs: cannot open " + where + " (" + error + "); settings are kept in memory for this session");
    return;
  }

  // Read something before changing anything, so a file that is not ours is never rewritten.
  int rc = Exec(db_, "SELECT count(*) FROM sqlite_master");
  bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
  std::string whyReadOnly = "the file is read-only";
  if (IsStorageFailure(rc)) {
    // A journaled file in a folder we cannot write, or on a full disk: SQLite cannot make its
    // shared-memory index. It can still be read, so the player keeps their progress.
    whyReadOnly = ErrorOf(db_, rc);
    Close();
    if (!OpenReadOnly(error)) {
      Report("prefs: cannot read " + where + " (" + error + "); it is left untouched and settings are kept in " +
             "memory for this session");
      return;
    }
    rc = SQLITE_OK;
    readOnly = true;
  }
  if (rc != SQLITE_OK) {
    error = ErrorOf(db_, rc);
    Close();
    Report("prefs: " + where + " is not a readable database (" + error + "); it is left untouched and " +
           "settings are kept in memory for this session");
    return;
  }

  if (!Load(error)) {
    Close();
    cache_.DeleteAll();
    Report("prefs: cannot read the settings in " + where + " (" + error + "); the file is left untouched and " +
           "settings are kept in memory for this session");
    return;
  }

  std::string whyNotWritable;
  if (readOnly) {
    whyNotWritable = whyReadOnly;
  } else if (!Setup(error)) {
    whyNotWritable = error;
  }
  if (!whyNotWritable.empty()) {
    Close();
    Report("prefs: cannot write " + where + " (" + whyNotWritable + "); its settings are read, but progress " +
           "cannot be saved: changes are kept in memory for this session");
  }
}

bool SqlitePrefsBackend::OpenConnection(const std::string& name, int flags, std::string& error) {
  const int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    error = ErrorOf(db_, rc);
    Close();
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_handler(db_, &SqlitePrefsBackend::OnBusy, this);
  return true;
}

int SqlitePrefsBackend::OnBusy(void* self, int) {
  // Waits in small steps while the running statement's allowance lasts, so a write during play
  // costs at most `writeWaitMs` and a write after a failed one nothing.
  auto* store = static_cast<SqlitePrefsBackend*>(self);
  constexpr int kStepMs = 2;
  if (store->waitAllowanceMs_ <= 0) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
  store->waitAllowanceMs_ -= kStepMs;
  store->waitedMs_ += kStepMs;
  return 1;
}

bool SqlitePrefsBackend::OpenReadOnly(std::string& error) {
  // As it stands on disk when no journal holds anything; otherwise through a read-only
  // connection in exclusive locking mode, which keeps the journal's index in memory instead
  // of the shared-memory file a full disk cannot hold. Nothing is written through it; the
  // connection is closed once the values are read, so the lock is held only for that read.
  if (OpenImmutable(error)) return true;
  std::string readOnlyError;
  if (!OpenConnection(path_.string(), SQLITE_OPEN_READWRITE, readOnlyError)) return false;
  int rc = Exec(db_, "PRAGMA locking_mode = EXCLUSIVE");
  if (rc == SQLITE_OK) rc = Exec(db_, "SELECT count(*) FROM sqlite_master");
  if (rc != SQLITE_OK) {
    Close();
    return false;  // `error` keeps the immutable open's reason, the more telling one
  }
  return true;
}

bool SqlitePrefsBackend::OpenImmutable(std::string& error) {
  // Read this way SQLite ignores journals, so a journal that holds anything (newer commits, or
  // the undo record of a half-written one) makes the file unreadable here.
  for (const char* suffix : {"-wal", "-journal"}) {
    std::error_code ec;
    const std::filesystem::path journal = path_.string() + suffix;
    if (std::filesystem::exists(journal, ec) && std::filesystem::file_size(journal, ec) != 0) {
      error = "its newest state is in a journal that needs a writable folder";
      return false;
    }
  }
  const std::string uri = "file:" + UriPath(path_.string()) + "?immutable=1";
  if (!OpenConnection(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error)) return false;
  const int rc = Exec(db_, "SELECT count(*) FROM sqlite_master");
  if (rc != SQLITE_OK) {
    error = ErrorOf(db_, rc);
    Close();
    return false;
  }
  return true;
}

bool SqlitePrefsBackend::Load(std::string& error) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &stmt,
                              nullptr);
  bool hasTable = false;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    hasTable = rc == SQLITE_ROW;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_OK) {
    error = ErrorOf(db_, rc);
    return false;
  }
  if (!hasTable) return true;  // a new store

  rc = sqlite3_prepare_v2(db_, "SELECT key, kind, ivalue, svalue FROM prefs", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    error = ErrorOf(db_, rc);
    sqlite3_finalize(stmt);
    return false;
  }
  std::vector<std::string> unreadable;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
      unreadable.emplace_back("(a key that is not text)");
      continue;
    }
    std::string key = ColumnText(stmt, 0);
    const bool kindIsInt = sqlite3_column_type(stmt, 1) == SQLITE_INTEGER;
    const sqlite3_int64 kind = kindIsInt ? sqlite3_column_int64(stmt, 1) : 0;
    if (kind == kKindInt && sqlite3_column_type(stmt, 2) == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      if (v >= INT_MIN && v <= INT_MAX) {
        cache_.Set(key, static_cast<int>(v));
        continue;
      }
    } else if (kind == kKindString && sqlite3_column_type(stmt, 3) == SQLITE_TEXT) {
      cache_.Set(key, ColumnText(stmt, 3));
      continue;
    }
    unreadable.push_back(Quoted(key));
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    error = ErrorOf(db_, rc);
    return false;
  }
  if (!unreadable.empty()) {
    std::string keys;
    for (size_t i = 0; i < unreadable.size() && i < 5; ++i) keys += (i ? ", " : "") + unreadable[i];
    if (unreadable.size() > 5) keys += ", ...";
    Report("prefs: " + std::to_string(unreadable.size()) + " stored value(s) in " + path_.string() +
           " have the wrong type (" + keys + "); they read as absent until written again");
  }
  return true;
}

bool SqlitePrefsBackend::Setup(std::string& error) {
  // WAL: a commit appends to the journal instead of rewriting pages, and a half-written commit
  // is dropped on the next open. FULL: the journal is synced before each commit returns.
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &stmt, nullptr);
  std::string mode;
  if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    mode = ColumnText(stmt, 0);
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_OK) {
    error = ErrorOf(db_, rc);
    return false;
  }
  if (mode != "wal") {
    // Still durable with the rollback journal; only slower. Worth knowing, not worth stopping.
    Report("prefs: " + path_.string() + " cannot use a write-ahead journal (journal mode is " + mode +
           "); settings are still saved on every write");
  }
  rc = Exec(db_, "PRAGMA synchronous = NORMAL");
  if (rc == SQLITE_OK) rc = Exec(db_, kCreateTable);
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4)", -1,
                            SQLITE_PREPARE_PERSISTENT, &put_, nullptr);
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr);
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr);
  }
  if (rc != SQLITE_OK) {
    error = ErrorOf(db_, rc);
    return false;
  }
  return true;
}

void SqlitePrefsBackend::Close() {
  if (db_ && put_ && HasUnsavedChanges()) {
    // The last chance for changes a held or full file refused: wait for the file this once.
    if (!FlushPending(nullptr, options_.busyTimeoutMs)) {
      Report("prefs: " + std::to_string(unsaved_.size() + (unsavedDeleteAll_ ? 1 : 0)) +
             " change(s) could not be saved to " + path_.string() + " before it closed");
    }
  }
  for (sqlite3_stmt** stmt : {&put_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

int SqlitePrefsBackend::GetInt(const std::string& key, int defaultValue) const {
  return cache_.GetInt(key, defaultValue);
}

std::string SqlitePrefsBackend::GetString(const std::string& key, const std::string& defaultValue) const {
  return cache_.GetString(key, defaultValue);
}

bool SqlitePrefsBackend::HasKey(const std::string& key) const { return cache_.HasKey(key); }

void SqlitePrefsBackend::SetInt(const std::string& key, int value) {
  // Rewriting the value the file already holds costs a sync and changes nothing.
  const PrefsValue* old = cache_.Find(key);
  const int* oldInt = old ? std::get_if<int>(old) : nullptr;
  if (oldInt && *oldInt == value && !HasUnsavedChanges()) return;
  cache_.Set(key, value);
  Save(key);
}

void SqlitePrefsBackend::SetString(const std::string& key, const std::string& value) {
  const PrefsValue* old = cache_.Find(key);
  const std::string* oldString = old ? std::get_if<std::string>(old) : nullptr;
  if (oldString && *oldString == value && !HasUnsavedChanges()) return;
  cache_.Set(key, value);
  Save(key);
}

void SqlitePrefsBackend::DeleteKey(const std::string& key) {
  // Always reaches the file: it may hold a row the cache skipped as unreadable.
  cache_.DeleteKey(key);
  Save(key);
}

void SqlitePrefsBackend::DeleteAll() {
  cache_.DeleteAll();
  unsaved_.clear();
  if (!db_) return;
  unsavedDeleteAll_ = true;
  if (!lastWriteFailed_ || std::chrono::steady_clock::now() >= retryAt_) FlushPending(nullptr, options_.writeWaitMs);
}

void SqlitePrefsBackend::SetOnError(PrefsErrorHandler handler) { options_.onError = std::move(handler); }

void SqlitePrefsBackend::Save(const std::string& key) {
  if (!db_) return;  // this session lives in memory
  unsaved_.insert(key);
  // After a failure the file is left alone for a while: the change waits in memory.
  if (lastWriteFailed_ && std::chrono::steady_clock::now() < retryAt_) return;
  FlushPending(&key, options_.writeWaitMs);
}

bool SqlitePrefsBackend::FlushPending(const std::string* first, int waitMs) {
  if (!db_) return false;
  // A file that refused the last write is tried without waiting until it takes one again.
  waitAllowanceMs_ = lastWriteFailed_ && waitMs == options_.writeWaitMs ? 0 : waitMs;
  std::string error;
  auto failed = [&](const std::string& what) {
    waitAllowanceMs_ = 0;
    lastWriteFailed_ = true;
    retryAt_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.retryIntervalMs);
    ReportWriteFailure(what, error);
    return false;
  };
  if (unsavedDeleteAll_) {
    if (!StepWrite(db_, deleteAll_, error)) return failed("the cleared settings");
    unsavedDeleteAll_ = false;  // keys written since are still in unsaved_
  }
  // The key just written goes first, so one key the file refuses cannot hold back the others;
  // a failure stops the round, so a locked or read-only file costs one wait, not one per key.
  while (!unsaved_.empty()) {
    const std::string key = first && unsaved_.contains(*first) ? *first : *unsaved_.begin();
    if (!WriteKey(key, error)) return failed(Quoted(key));
    unsaved_.erase(key);
  }
  waitAllowanceMs_ = 0;
  lastWriteFailed_ = false;
  writeFailureTold_ = false;
  return true;
}

bool SqlitePrefsBackend::WriteKey(const std::string& key, std::string& error) {
  const PrefsValue* value = cache_.Find(key);
  const auto keyLength = static_cast<int>(key.size());
  if (!value) {
    sqlite3_bind_text(delete_, 1, key.data(), keyLength, SQLITE_STATIC);
    return StepWrite(db_, delete_, error);
  }
  sqlite3_bind_text(put_, 1, key.data(), keyLength, SQLITE_STATIC);
  if (const int* i = std::get_if<int>(value)) {
    sqlite3_bind_int(put_, 2, kKindInt);
    sqlite3_bind_int(put_, 3, *i);
    sqlite3_bind_null(put_, 4);
  } else {
    const std::string& s = std::get<std::string>(*value);
    sqlite3_bind_int(put_, 2, kKindString);
    sqlite3_bind_null(put_, 3);
    sqlite3_bind_text(put_, 4, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  return StepWrite(db_, put_, error);
}

void SqlitePrefsBackend::ReportWriteFailure(const std::string& what, const std::string& error) {
  if (writeFailureTold_) return;
  writeFailureTold_ = true;
  Report("prefs: cannot save " + what + " to " + path_.string() + " (" + error +
         "); it is kept in memory and saved with a later write, or when the store closes");
}

void SqlitePrefsBackend::Report(const std::string& message) const {
  if (options_.onError) {
    options_.onError(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

}  // namespace fr
