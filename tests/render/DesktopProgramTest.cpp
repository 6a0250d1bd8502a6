// The flockrun program in a window under a private X server, as a player runs it: the window
// opens where and as big as it was left (window.json in the data folder, not the progress
// store), options given on the command line win over the saved window, a broken window file
// means the defaults, and scripted picture runs leave the saved window alone; --version.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "ProgramRun.h"
#include "platform/render/XvfbDisplay.h"

namespace fr {
namespace {

namespace fs = std::filesystem;

class DesktopProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!XvfbDisplay::Installed()) return;
    server_ = new XvfbDisplay();
    if (!server_->Start(1080, 1920, &error_)) delete server_, server_ = nullptr;
  }
  static void TearDownTestSuite() { delete server_, server_ = nullptr; }
  void SetUp() override {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_NE(server_, nullptr) << error_;
    std::random_device rd;
    data_ = fs::temp_directory_path() / ("flockrun_desktop_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(data_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(data_, ec);
  }
  /// Runs the program in a window for a few frames on this test's data folder. Under the
  /// sanitizers the leak check is off for the program: Mesa and X11 are unloaded when its window
  /// closes, so their process-wide caches are reported from unknown modules and cannot be
  /// suppressed by name as the in-process window tests do (those pin the libraries); memory
  /// errors still abort it.
  static constexpr const char* kEnv = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ";
  test::ProgramRun Run(const std::string& args) {
    return test::RunProgram(FLOCK_PROGRAM, "--data-dir '" + data_.string() + "' --frames 5 " + args, kEnv);
  }
  nlohmann::json Saved() const {
    std::ifstream in(data_ / "window.json");
    return nlohmann::json::parse(in, nullptr, false);
  }
  void SaveByHand(const std::string& text) const { std::ofstream(data_ / "window.json") << text; }

  static inline XvfbDisplay* server_ = nullptr;
  static inline std::string error_;
  fs::path data_;
};

TEST_F(DesktopProgramTest, TheWindowOpensAsItWasLeftUnlessTheOptionsSayOtherwise) {
  auto r = Run("--width 300 --height 500");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_TRUE(Saved().is_object()) << "the window was saved in the data folder";
  EXPECT_EQ(Saved()["width"], 300);
  EXPECT_EQ(Saved()["height"], 500);
  EXPECT_EQ(Saved()["fullscreen"], false);

  r = Run("");  // no size given: the saved one
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Saved()["width"], 300) << r.output;
  EXPECT_EQ(Saved()["height"], 500);

  SaveByHand(R"({"x": 40, "y": 30, "width": 320, "height": 560, "fullscreen": true})");
  r = Run("");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Saved()["fullscreen"], true) << "it opened full screen again";
  EXPECT_EQ(Saved()["width"], 320) << "keeping the windowed size for later";

  r = Run("--width 400 --height 600");  // options win
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Saved()["width"], 400);
  EXPECT_EQ(Saved()["height"], 600);
}

TEST_F(DesktopProgramTest, ABrokenWindowFileMeansTheDefaultsAndPictureRunsSaveNothing) {
  for (const char* text : {"{", R"({"width": 0, "height": 5})", R"({"width": "wide"})", "[]"}) {
    SCOPED_TRACE(text);
    SaveByHand(text);
    const auto r = Run("");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Saved()["width"], 540) << r.output;
    EXPECT_EQ(Saved()["height"], 960);
  }
  fs::remove(data_ / "window.json");
  const auto r = test::RunProgram(FLOCK_PROGRAM,
                                  "--data-dir '" + data_.string() + "' --width 200 --height 300 --screenshot '" +
                                      (data_ / "shot.png").string() + "' --after 0",
                                  kEnv);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(fs::exists(data_ / "shot.png"));
  EXPECT_FALSE(fs::exists(data_ / "window.json")) << "a scripted picture run is not the player's window";
}

TEST_F(DesktopProgramTest, VersionPrintsTheVersion) {
  const auto r = test::RunProgram(FLOCK_PROGRAM, "--version");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, std::string("flockrun ") + FLOCK_VERSION + "\n");
}

}  // namespace
}  // namespace fr
