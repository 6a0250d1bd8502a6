// The game's front door to the preference store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "TempDir.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fr {
namespace {

// Drives the static PlayerPrefs calls through an in-memory store, a store handed in by the test
// and a store opened from a folder, then checks how the default folder follows from the
// environment. The chosen backend is state shared by the whole process, so the fixture resets it
// with null before and after each test and no value leaks into the next one. The folder rules are
// tested without the fixture, since they depend only on two environment variables.
class PlayerPrefsTest : public testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::SetBackend(nullptr); }
  void TearDown() override { PlayerPrefs::SetBackend(nullptr); }
};

TEST_F(PlayerPrefsTest, StartsEmptyInMemoryWithTheGameDefaults) {
  EXPECT_NE(dynamic_cast<MemoryPrefsBackend*>(&PlayerPrefs::Backend()), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("STORECOINS"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("IsRated"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel", 1), 1);
  // The read above passed 1 as its default; a read must not store that default, so the key is
  // still absent.
  EXPECT_FALSE(PlayerPrefs::HasKey("SelectedLevel"));
}

TEST_F(PlayerPrefsTest, EveryCallGoesToTheChosenBackend) {
  auto chosen = std::make_unique<MemoryPrefsBackend>();
  chosen->SetInt("STORECOINS", 300);
  // Ownership moves into PlayerPrefs on the next line, so this raw pointer is good only until the
  // backend is replaced further down.
  MemoryPrefsBackend* seen = chosen.get();
  PlayerPrefs::SetBackend(std::move(chosen));

  EXPECT_EQ(PlayerPrefs::GetInt("STORECOINS"), 300);
  PlayerPrefs::SetString("IsRated", "true");
  PlayerPrefs::SetInt("Gold", 2);
  PlayerPrefs::DeleteKey("STORECOINS");
  EXPECT_EQ(seen->GetString("IsRated", ""), "true");
  EXPECT_EQ(seen->GetInt("Gold", 0), 2);
  EXPECT_FALSE(seen->HasKey("STORECOINS"));
  PlayerPrefs::DeleteAll();
  EXPECT_EQ(seen->Size(), 0u);

  // DeleteAll has just emptied the store, so a key is written again; without it the last check
  // would hold even if the old backend stayed.
  PlayerPrefs::SetInt("Gold", 2);
  PlayerPrefs::SetBackend(nullptr);  // a fresh, empty store
  EXPECT_FALSE(PlayerPrefs::HasKey("Gold"));
}

TEST_F(PlayerPrefsTest, UseDataDirKeepsValuesAcrossRuns) {
  test::TempDir dir;
  // Counts messages from the first store only, as the second open passes no callback.
  int told = 0;
  ASSERT_TRUE(PlayerPrefs::UseDataDir(dir / "flockrun", [&](const std::string&) { ++told; }));
  PlayerPrefs::SetInt("UnlockedLevel", 12);
  PlayerPrefs::SetString("GameVideoFileName_1", "promo.mp4");
  // Opening the same folder again, as the next run would, closes the first store.
  ASSERT_TRUE(PlayerPrefs::UseDataDir(dir / "flockrun"));
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevel", 1), 12);
  EXPECT_EQ(PlayerPrefs::GetString("GameVideoFileName_1"), "promo.mp4");
  EXPECT_EQ(told, 0);
}

// Sets an environment variable for one scope (null unsets it), then puts the old value back.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, because setenv or unsetenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* name_;
  // Empty optional means the variable was unset, which differs from set to an empty string.
  std::optional<std::string> old_;
};

TEST(PlayerPrefsDataDir, FollowsTheXdgRules) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  };
  for (const Case& c : {
           // Only an absolute XDG_DATA_HOME is used; unset, empty and relative values all fall
           // back to .local/share under HOME.
           Case{"/data/xdg", "/home/pat", "/data/xdg/flockrun"},
           Case{nullptr, "/home/pat", "/home/pat/.local/share/flockrun"},
           Case{"", "/home/pat", "/home/pat/.local/share/flockrun"},
           Case{"relative/dir", "/home/pat", "/home/pat/.local/share/flockrun"},
       }) {
    SCOPED_TRACE(c.expected);
    EnvVar xdg("XDG_DATA_HOME", c.xdgDataHome);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(PlayerPrefs::DefaultDataDir(), std::filesystem::path(c.expected));
  }
}

}  // namespace
}  // namespace fr
