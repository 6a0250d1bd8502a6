#include "platform/prefs/PlayerPrefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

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

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Backend().GetInt(key, defaultValue); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Backend().GetString(key, defaultValue);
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
