/*
 * Keeps preferences in one hash map whose variant values record which kind each key holds. Typed
 * reads go through Find and typed writes through Set.
 */
#include "platform/prefs/MemoryPrefsBackend.h"

namespace fr {

int MemoryPrefsBackend::GetInt(const std::string& key, int defaultValue) const {
  const PrefsValue* v = Find(key);
  // get_if gives null for the other kind, so a mismatch yields the default just as an absent key
  // does.
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : defaultValue;
}

std::string MemoryPrefsBackend::GetString(const std::string& key, const std::string& defaultValue) const {
  const PrefsValue* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : defaultValue;
}

void MemoryPrefsBackend::SetInt(const std::string& key, int value) { Set(key, value); }

void MemoryPrefsBackend::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool MemoryPrefsBackend::HasKey(const std::string& key) const { return values_.contains(key); }

void MemoryPrefsBackend::DeleteKey(const std::string& key) { values_.erase(key); }

void MemoryPrefsBackend::DeleteAll() { values_.clear(); }

const PrefsValue* MemoryPrefsBackend::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void MemoryPrefsBackend::Set(const std::string& key, PrefsValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(key, std::move(value));
  } else {
    // Assigning the whole variant lets a key change kind, for example from int to string.
    it->second = std::move(value);
  }
}

}  // namespace fr
