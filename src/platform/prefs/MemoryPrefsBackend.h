#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/prefs/PrefsBackend.h"

namespace fr {

/// One stored preference: an int or a string.
using PrefsValue = std::variant<int, std::string>;

/// A preference store that lives only as long as the object: what tests and headless runs
/// without a data folder use, and the read cache of the SQLite store.
class MemoryPrefsBackend final : public PrefsBackend {
 public:
  int GetInt(const std::string& key, int defaultValue) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

  /// The value under `key`, or null when absent. Valid until the next write.
  const PrefsValue* Find(const std::string& key) const;
  /// Stores `value` under `key`, replacing whatever the key held.
  void Set(const std::string& key, PrefsValue value);
  /// Number of keys held.
  std::size_t Size() const { return values_.size(); }
  /// Every key and value, in no particular order.
  const std::unordered_map<std::string, PrefsValue>& Values() const { return values_; }

 private:
  std::unordered_map<std::string, PrefsValue> values_;
};

}  // namespace fr
