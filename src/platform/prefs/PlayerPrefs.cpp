#include "platform/prefs/PlayerPrefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefsBackend.h"

namespace fr {
namespace {

std::unique_ptr<PrefsBackend>& Current() {
  static std::unique_ptr<PrefsBackend> backend = std::make_unique<MemoryPrefsBackend>();
  return backend;
}

// An environment variable that names an absolute folder; relative ones are ignored, as the
// XDG base-directory rules ask.
const char* AbsoluteDirFromEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? value : nullptr;
}

// Keys already told to hold the other kind of value, so each is told once per store.
std::unordered_set<std::string>& ToldKinds() {
  static std::unordered_set<std::string> told;
  return told;
}

void TellWrongKind(const std::string& key, const char* held, const std::string& used) {
  if (!ToldKinds().insert(key).second) return;
  Log::Error("prefs: '" + key + "' holds " + held + " where the game reads " + (held[0] == 't' ? "a number" : "text") +
             "; it plays on " + used + " for it, and the stored value stays until the game saves this key");
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  const PrefsBackend& b = Backend();
  const int value = b.GetInt(key, defaultValue);
  // The default came back for a key that is present: when a second default comes back too,
  // the key holds text.
  if (value == defaultValue && b.HasKey(key) && b.GetInt(key, defaultValue ^ 1) == (defaultValue ^ 1))
    TellWrongKind(key, "text", "the default " + std::to_string(defaultValue));
  return value;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  const PrefsBackend& b = Backend();
  std::string value = b.GetString(key, defaultValue);
  if (value == defaultValue && b.HasKey(key)) {
    const std::string other = defaultValue + "?";
    if (b.GetString(key, other) == other) TellWrongKind(key, "a number", "the default \"" + defaultValue + "\"");
  }
  return value;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Backend().SetInt(key, value); }

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Backend().SetString(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) { return Backend().HasKey(key); }

void PlayerPrefs::DeleteKey(const std::string& key) { Backend().DeleteKey(key); }

void PlayerPrefs::DeleteAll() { Backend().DeleteAll(); }

void PlayerPrefs::SetBackend(std::unique_ptr<PrefsBackend> backend) {
  // Drop the old store first, so a file it holds open is closed before another one opens it.
  Current().reset();
  Current() = backend ? std::move(backend) : std::make_unique<MemoryPrefsBackend>();
  ToldKinds().clear();
}

PrefsBackend& PlayerPrefs::Backend() { return *Current(); }

bool PlayerPrefs::UseDataDir(const std::filesystem::path& dataDir, PrefsErrorHandler onError) {
  Current().reset();
  SqlitePrefsOptions options;
  options.onError = std::move(onError);
  auto store = std::make_unique<SqlitePrefsBackend>(SqlitePrefsBackend::FileIn(dataDir), std::move(options));
  const bool persistent = store->IsPersistent();
  SetBackend(std::move(store));
  return persistent;
}

std::filesystem::path PlayerPrefs::DefaultDataDir() {
  if (const char* xdg = AbsoluteDirFromEnv("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "flockrun";
  const char* home = AbsoluteDirFromEnv("HOME");
  if (!home) {
    // No usable HOME (a service account, a stripped environment): ask the user database.
    const passwd* pw = getpwuid(getuid());
    home = pw && pw->pw_dir && pw->pw_dir[0] == '/' ? pw->pw_dir : nullptr;
  }
  const std::filesystem::path base = home ? std::filesystem::path(home) : std::filesystem::current_path();
  return base / ".local" / "share" / "flockrun";
}

}  // namespace fr
