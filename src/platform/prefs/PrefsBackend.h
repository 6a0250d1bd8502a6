#pragma once
#include <string>

namespace fr {

/// Where the preference store keeps its values: a key holds either an int or a string.
///
/// Writing an int under a key replaces a string held there and the other way round. Reading a
/// key as the kind it does not hold gives the reader's default, as an absent key does. Writes
/// take effect at once for every later read. Only the main thread touches a backend.
class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;

  /// The int under `key`, or `defaultValue` when the key is absent or holds a string.
  virtual int GetInt(const std::string& key, int defaultValue) const = 0;
  /// The string under `key`, or `defaultValue` when the key is absent or holds an int.
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
  /// Stores an int under `key`, replacing whatever the key held.
  virtual void SetInt(const std::string& key, int value) = 0;
  /// Stores a string under `key`, replacing whatever the key held. "" is a value, not absence.
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  /// True when `key` holds a value of either kind.
  virtual bool HasKey(const std::string& key) const = 0;
  /// Removes `key`; removing an absent key does nothing.
  virtual void DeleteKey(const std::string& key) = 0;
  /// Removes every key. The game never does this; tests and tools do.
  virtual void DeleteAll() = 0;
};

}  // namespace fr
