// A level file with a missing field, a value of the wrong type, a broken reference, a number
// past the content bound or objects nested without end: the level stops with one error naming
// the file, the object path and the field, nothing of the course is built, and the headless
// program exits with code 2 after printing that one line.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ProgramRun.h"
#include "level/GameManager.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/ObjectReader.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "play/LevelRunner.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"

using namespace fr;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kContent = FLOCK_CONTENT_DIR;

constexpr int kNested = 20000;
/// Stands where NestWithoutEnd wants its chain; the chain itself is written as text, since
/// building (or writing) it as a json value recurses once per level and overflows the stack.
const char* const kNestMark = "{\"name\":\"NestWithoutEndHere\"}";

/// `text` with the nesting mark replaced by a chain of kNested objects, each the only child of
/// the one before.
std::string WithNesting(std::string text) {
  const size_t at = text.find(kNestMark);
  if (at == std::string::npos) return text;
  std::string chain;
  for (int i = 1; i < kNested; ++i) chain += "{\"name\":\"Deep\",\"children\":[";
  chain += "{\"name\":\"Deep\"}";
  for (int i = 1; i < kNested; ++i) chain += "]}";
  return text.replace(at, std::char_traits<char>::length(kNestMark), chain);
}

/// A content folder that is the game's own except for "New levels/Level_1", given by the test.
/// Everything else is linked, not copied (and the links are removed, never followed).
class PatchedContent {
 public:
  explicit PatchedContent(const json& level1) {
    std::string pattern = (fs::temp_directory_path() / "flock-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    dir_ = pattern;
    const fs::path root = dir_ / "content";
    fs::create_directories(root / "resources" / "New levels");
    for (const auto& e : fs::directory_iterator(kContent))
      if (e.path().filename() != "resources") fs::create_directory_symlink(e.path(), root / e.path().filename());
    for (const auto& e : fs::directory_iterator(kContent / "resources"))
      if (e.path().filename() != "New levels")
        fs::create_directory_symlink(e.path(), root / "resources" / e.path().filename());
    for (const auto& e : fs::directory_iterator(kContent / "resources" / "New levels"))
      if (e.path().filename() != "Level_1.json")
        fs::create_symlink(e.path(), root / "resources" / "New levels" / e.path().filename());
    std::ofstream(root / "resources" / "New levels" / "Level_1.json") << WithNesting(level1.dump());
    root_ = root;
  }
  const fs::path& root() const { return root_; }

  ~PatchedContent() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  PatchedContent(const PatchedContent&) = delete;
  PatchedContent& operator=(const PatchedContent&) = delete;

 private:
  fs::path dir_;
  fs::path root_;
};

json Level1() {
  std::ifstream in(kContent / "resources" / "New levels" / "Level_1.json");
  return json::parse(in);
}

/// The child of `o` named `name` (the level files name every object).
json& Child(json& o, const std::string& name) {
  for (auto& c : o["children"])
    if (c.value("name", "") == name) return c;
  throw std::runtime_error("Level_1 has no object " + name);
}

struct Case {
  const char* name;
  std::function<void(json&)> spoil;
  std::string objectPath;
  const char* field;
  const char* problem;
};

/// Course gets a chain of kNested objects (written out by PatchedContent at the mark).
void NestWithoutEnd(json& level) { Child(level, "Course")["children"].push_back(json::parse(kNestMark)); }

/// Where the nesting stops: the deepest object still allowed (Level_1 and Course count).
std::string DeepestAllowed() {
  std::string path = "Level_1/Course";
  for (int depth = 3; depth <= ObjectReader::kMaxDepth; ++depth) path += "/Deep";
  return path;
}

const Case kCases[] = {
    {"missing field", [](json& l) { Child(l, "LevelLook")["components"][0].erase("type"); }, "Level_1/LevelLook",
     "components[0].type", "needs a \"type\""},
    {"wrong type", [](json& l) { Child(Child(l, "Course"), "Platform_3")["layer"] = "nine"; },
     "Level_1/Course/Platform_3", "layer", ""},
    {"broken reference", [](json& l) { Child(Child(l, "Runners"), "Player")["prefab"] = "Runners/NoSuchRunner"; },
     "Level_1/Runners/Player", "prefab", "does not load"},
    // Bullet's broadphase corrupted the heap rebalancing its tree around this platform.
    {"position past the bound",
     [](json& l) {
       Child(Child(l, "Course"), "Platform_3")["transform"]["position"] = {0.0, 0.0, -1e35};
     },
     "Level_1/Course/Platform_3", "transform.position", "-1e+35 is out of range"},
    {"radius past float's range",
     [](json& l) {
       Child(l, "GroundVolume")["components"].push_back({{"type", "SphereCollider"}, {"radius", 1e39}});
     },
     "Level_1/GroundVolume", "radius", "1e+39 is out of range"},
    {"length just past the bound",
     [](json& l) {
       Child(l, "GroundVolume")["components"][0]["size"] = {400.0, 2.0, 1000001.0};
     },
     "Level_1/GroundVolume", "size", "out of range"},
    {"integer past int's range", [](json& l) { Child(Child(l, "Course"), "Platform_3")["layer"] = 4294967296LL; },
     "Level_1/Course/Platform_3", "layer", "out of int's range"},
    {"nested without end", NestWithoutEnd, DeepestAllowed(), "children", "nest deeper than 64 levels"},
    // Each number in bounds, their product not: the platform lands 2e6 away (heap corruption
    // in Bullet's broadphase, as with -1e35 written out).
    {"scale and offset composed past the bound",
     [](json& l) {
       Child(l, "Course")["children"].push_back({{"name", "Far"},
                                                 {"transform", {{"scale", {1000.0, 1000.0, 1000.0}}}},
                                                 {"children",
                                                  {{{"name", "Platform"},
                                                    {"prefab", "Course/Platform"},
                                                    {"transform", {{"position", {0.0, 0.0, -2000.0}}}}}}}});
     },
     "Level_1/Course/Far/Platform", "transform.position", "lies past +-1e+06"},
};

void ExpectNamesEverything(const std::string& text, const Case& c) {
  EXPECT_NE(text.find("content/resources/New levels/Level_1.json"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string("object '") + c.objectPath + "'"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string("field '") + c.field + "'"), std::string::npos) << text;
  EXPECT_NE(text.find(c.problem), std::string::npos) << text;
}

class BadLevelContent : public testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
    Log::Clear();
  }
  void TearDown() override {
    ContentPaths::SetRoot(kContent);
    SceneManager::Reset();
    PlayerPrefs::SetBackend(nullptr);
  }
};

}  // namespace

TEST_F(BadLevelContent, TheLevelStopsWithItsOneErrorAndBuildsNoCourse) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    json level = Level1();
    c.spoil(level);
    PatchedContent content(level);
    ContentPaths::SetRoot(content.root());
    SceneManager::Reset();
    Log::Clear();
    StaticVariables::_iSelectedLevel = 1;
    Engine engine;
    const LevelRunResult r = LevelRunner::Play(engine, {});
    ExpectNamesEverything(r.error, c);
    EXPECT_EQ(r.outcome, LevelOutcome::NotPlayed) << "the level was played: " << r.Line();
    int errors = 0;
    for (const auto& line : Log::Lines()) errors += line.level == LogLevel::Error;
    EXPECT_EQ(errors, 1);
    // Nothing of the course runs: no course copy and no runner in the crowd.
    GameManager* gm = GameManager::Instance.Get();
    ASSERT_NE(gm, nullptr);
    EXPECT_FALSE(gm->levelObject);
    EXPECT_TRUE(gm->player.empty());
    EXPECT_EQ(engine.FindWithTag("Player"), nullptr);
  }
}

TEST_F(BadLevelContent, TheProgramExitsWithCodeTwoAndPrintsTheErrorOnce) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    json level = Level1();
    c.spoil(level);
    PatchedContent content(level);
    const fr::test::ProgramRun run =
        fr::test::RunProgram(FLOCK_PROGRAM, "--headless --level 1 --content-dir '" + content.root().string() + "'");
    const std::string& text = run.output;
    ASSERT_NE(run.exitCode, -1) << text;
    EXPECT_EQ(run.exitCode, 2) << text;
    std::istringstream lines(text);
    int errorLines = 0;
    std::string errorLine;
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("error: ", 0) == 0) {
        ++errorLines;
        errorLine = line;
      }
    EXPECT_EQ(errorLines, 1) << text;
    ExpectNamesEverything(errorLine, c);
    EXPECT_EQ(text.find("level=1 "), std::string::npos) << "a result line was printed: " << text;
  }
}
