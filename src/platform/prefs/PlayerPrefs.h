#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PrefsBackend.h"
#include "platform/prefs/SqlitePrefsBackend.h"

namespace fr {

/// The preference store as the game sees it: ints and strings kept by key across runs.
///
/// Every call goes to one backend. Until the host picks one with SetBackend or UseDataDir, an
/// empty in-memory store is used, so tests and tools need no set-up. Main thread only.
class PlayerPrefs {
 public:
  /// The int under `key`; `defaultValue` when absent or holding a string. A key that holds a
  /// string (a damaged or foreign store) is told once in the log, and left as it is.
  static int GetInt(const std::string& key, int defaultValue = 0);
  /// The string under `key`; `defaultValue` when absent or holding an int (told once, as above).
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  /// Stores an int under `key`; on disk before the call returns.
  static void SetInt(const std::string& key, int value);
  /// Stores a string under `key`; on disk before the call returns.
  static void SetString(const std::string& key, const std::string& value);
  /// True when `key` holds an int or a string.
  static bool HasKey(const std::string& key);
  /// Removes `key`, if present.
  static void DeleteKey(const std::string& key);
  /// Removes every key (tests and tools; the game never clears its store).
  static void DeleteAll();

  /// Makes `backend` the store for every later call; null puts a fresh, empty memory store in.
  static void SetBackend(std::unique_ptr<PrefsBackend> backend);
  /// The store in use.
  static PrefsBackend& Backend();
  /// Opens the SQLite store in `dataDir` (its folder made when missing) and makes it the store.
  /// Returns whether its writes reach disk; when not, the reason went to `onError` and the
  /// session runs in memory.
  static bool UseDataDir(const std::filesystem::path& dataDir, PrefsErrorHandler onError = {});

  /// The game's data folder: `$XDG_DATA_HOME/flockrun`, else `$HOME/.local/share/flockrun`.
  static std::filesystem::path DefaultDataDir();
};

}  // namespace fr
