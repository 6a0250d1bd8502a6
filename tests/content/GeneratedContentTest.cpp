// The generated content in the repository is exactly what the generator writes: running it
// again into a fresh folder gives the same bytes for every file it writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

TEST(GeneratedContent, RunningTheGeneratorAgainChangesNoCommittedFile) {
  const fs::path out = fs::temp_directory_path() / ("flock-gen-" + std::to_string(::getpid()));
  fs::remove_all(out);
  const std::string cmd = std::string("\"") + FLOCK_GEN_CONTENT + "\" \"" + out.string() + "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(out)) {
    if (!e.is_regular_file()) continue;
    const fs::path rel = fs::relative(e.path(), out);
    const fs::path committed = fs::path(FLOCK_CONTENT_DIR) / rel;
    ASSERT_TRUE(fs::exists(committed)) << rel << " is generated but not committed";
    EXPECT_EQ(Read(e.path()), Read(committed)) << rel << " differs from what the generator writes";
    ++files;
  }
  EXPECT_GT(files, 65) << "the 65 levels, the scene and the prefabs";
  fs::remove_all(out);
}
