// The safe forms of names and links that come from the remote documents.
#include <gtest/gtest.h>

#include <fstream>

#include "AdsWorld.h"

using namespace fr;
using namespace fr::test;

TEST(SafeForms, FileNamesFromDocumentsBecomeBaseNames) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"promo1.MP4", "promo1.MP4"},
      {"../../x.MP4", "x.MP4"},
      {"/etc/passwd", "passwd"},
      {"a\\..\\b.MP4", "b.MP4"},
      {"..", ""},
      {"...", ""},
      {"", ""},
      {"dir/", ""},
      {std::string("bad\x01\nname"), "badname"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(DataFolder::SafeName(in), out) << in;
}

// The scheme matches in either case but needs its "//": "market:" and "https:example.com" both
// fail. A newline later in the text refuses a link whose scheme is good.
TEST(SafeForms, OnlyWebAndStoreLinksOpen) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://example.com/x", true},
      {"http://example.com", true},
      {"market://details?id=com.a.b", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;end", false},
      {"market:", false},
      {"", false},
      {"https:example.com", false},
      {"https://a.com/\nx", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(Application::IsOpenableLink(url), ok) << url;
  // The list of opened links is static and outlives a test, so it is emptied first; otherwise an
  // entry left by another test would fail the last check.
  Application::ClearOpenedLinks();
  EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
  EXPECT_TRUE(Application::OpenedLinks().empty());
}

TEST(SafeForms, VideoFileStepStaysInsideTheDataFolder) {
  AdsWorld world("", true);
  // A file outside the data folder that a "../" name would reach.
  const auto outside = world.temp.path / "x.MP4";
  std::ofstream(outside) << "keep";
  PlayerPrefs::SetString("GameVideoFileName_1", "../x.MP4");
  // The new name comes without its ending and the step adds ".MP4". The stored "../x.MP4" and the
  // new "../../x" both reduce to x.MP4, so the file beside the data folder is never the one
  // deleted.
  XMLLoadHandler::VideoFileStep("GameVideoFileName_", 1, "../../x");
  EXPECT_EQ(PlayerPrefs::GetString("GameVideoFileName_1"), "x.MP4");
  EXPECT_TRUE(std::filesystem::exists(outside));
}

TEST(SafeForms, ChangedVideoNameDeletesTheOldFileOnly) {
  AdsWorld world("", true);
  const auto old = world.temp.data() / "old.MP4";
  std::ofstream(old) << "old";
  PlayerPrefs::SetString("MiniGameVideoFileName_1", "old.MP4");
  XMLLoadHandler::VideoFileStep("MiniGameVideoFileName_", 1, "new");
  EXPECT_FALSE(std::filesystem::exists(old));
  EXPECT_EQ(PlayerPrefs::GetString("MiniGameVideoFileName_1"), "new.MP4");
  EXPECT_TRUE(Log::Contains("delete file"));

  // Unchanged name: the file stays.
  std::ofstream(world.temp.data() / "new.MP4") << "new";
  XMLLoadHandler::VideoFileStep("MiniGameVideoFileName_", 1, "new");
  EXPECT_TRUE(std::filesystem::exists(world.temp.data() / "new.MP4"));

  // First time a slot is named: a stray file of that name is cleared for a fresh download.
  std::ofstream(world.temp.data() / "fresh.MP4") << "stray";
  XMLLoadHandler::VideoFileStep("MiniGameVideoFileName_", 2, "fresh");
  EXPECT_FALSE(std::filesystem::exists(world.temp.data() / "fresh.MP4"));
}
