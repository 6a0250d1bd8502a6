// Inputs the fuzz targets turned up, kept as cases of the normal suite.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/AdsWorld.h"

using namespace fr;
using namespace fr::test;

// The main document's video file names may hold any bytes; one mixing a folder separator, dots
// and bytes that are not text must still name a file inside the data folder, and the name the
// slot had before (here one that climbs out of the folder) must never reach outside it either.
TEST(FuzzFindings, VideoFileNamesWithSeparatorsDotsAndOddBytesStayInTheDataFolder) {
  AdsWorld w;
  const std::filesystem::path outside = w.temp.path / "keep.MP4";
  std::ofstream(outside) << "not the game's";
  PlayerPrefs::SetString("GameVideoFileName_2", "../keep.MP4");
  XMLLoadHandler::VideoFileStep("GameVideoFileName_", 1, "prom\xff\xff:\xff");
  XMLLoadHandler::VideoFileStep("GameVideoFileName_", 2, "promo2\xc9\xc9/..?\xc9");
  for (const char* key : {"GameVideoFileName_1", "GameVideoFileName_2"}) {
    const std::string name = PlayerPrefs::GetString(key);
    SCOPED_TRACE(key + (": " + name));
    if (name.empty()) continue;
    EXPECT_EQ(name.find_first_of("/\\"), std::string::npos);
    EXPECT_EQ(DataFolder::FileFor(name).parent_path(), DataFolder::Path());
  }
  EXPECT_TRUE(std::filesystem::exists(outside)) << "a file outside the data folder was deleted";
}
