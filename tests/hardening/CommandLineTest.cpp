// The flockrun program refuses every mistake on its command line with one line on stderr and
// exit code 2, before it plays anything; content errors reach stderr as one line also with
// --quiet, in a level run and in the session; --content-dir covers the animations too.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

// Runs the real program as a separate process and judges it by its exit code, stdout and stderr
// alone. Tests that need files put them in a Scratch folder; for content errors, PatchedContent
// mirrors the game's content there with chosen files replaced, and --content-dir points the
// program at the mirror. Flockrun starts the run and Lines cuts its output into lines to count and
// compare. A Scratch has to outlive the runs that use its paths, because its destructor removes
// the folder.
const fs::path kContent = FLOCK_CONTENT_DIR;

/// A temporary folder, removed with everything in it.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "flock-cli-XXXXXX").string();
    // mkdtemp writes the chosen name over the XXXXXX in place, so the pattern holds the real path
    // only after the call succeeds.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    // Removal does not follow symlinks, so a mirror's links go and the game's content behind them
    // stays. The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time, perhaps while the other object still uses
  // it.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

/// Mirrors folder `from` into `to`: every entry linked (never copied), except the paths in
/// `patched` (relative to `from`), whose folders are made real down to them and whose files are
/// left out for the caller to write. Nothing under `from` is ever written through a link.
void Mirror(const fs::path& from, const fs::path& to, const std::vector<fs::path>& patched) {
  // Folders on the way to a patched file become real here, one per recursion. Were such a folder a
  // link, writing the patched file would change the game's own content.
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(from)) {
    std::vector<fs::path> below;
    bool itself = false;
    for (const fs::path& p : patched) {
      // Only the first component is compared at each depth, so the paths must be relative and not
      // empty.
      if (*p.begin() != e.path().filename()) continue;
      // For "resources/New levels/Level_1.json" at the entry "resources", the rest is "New
      // levels/Level_1.json" and goes down to the next call. For "physics.json" the rest is ".",
      // which marks the entry itself as patched.
      const fs::path rest = p.lexically_relative(*p.begin());
      if (rest.empty() || rest == ".")
        itself = true;
      else
        below.push_back(rest);
    }
    // Leaves no link under the patched name, so the caller's write creates a new file instead of
    // following a link to the original.
    if (itself) continue;
    if (below.empty())
      fs::create_symlink(e.path(), to / e.path().filename());
    else
      Mirror(e.path(), to / e.path().filename(), below);
  }
}

/// A content folder that is the game's own except for the files given (path under the content
/// folder, text).
fs::path PatchedContent(const Scratch& s, const std::vector<std::pair<std::string, std::string>>& files) {
  const fs::path root = s.path() / "content";
  std::vector<fs::path> patched;
  for (const auto& f : files) patched.emplace_back(f.first);
  // Must come before the writes: it makes the folders they need and leaves out the links they
  // would otherwise follow.
  Mirror(kContent, root, patched);
  for (const auto& [path, text] : files) std::ofstream(root / path, std::ios::binary) << text;
  return root;
}

// Blank lines are dropped, so the counts in the tests cover only lines that say something.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The quotes keep a path with spaces as one argument; the path itself must hold no single quote.
std::string Q(const fs::path& p) { return "'" + p.string() + "'"; }

fr::test::SplitProgramRun Flockrun(const std::string& args) {
  // DISPLAY is unset so that no run can depend on a desktop session, and timeout ends a run that
  // hangs after 120 seconds instead of blocking the suite.
  return fr::test::RunProgramSplit(FLOCK_PROGRAM, args, "env -u DISPLAY timeout 120 ");
}

}  // namespace

TEST(CommandLine, EveryMistakeIsRefusedWithOneLineAndExitCodeTwo) {
  Scratch s;
  const fs::path frames = s.path() / "frames";
  // The folder has to exist, so that its --frames case is refused for --headless and not for a
  // missing folder.
  fs::create_directories(frames);
  const fs::path script = s.path() / "input.txt";
  std::ofstream(script) << "1.0 swipe up\n";
  const fs::path huge = s.path() / "huge.txt";
  std::ofstream(huge).close();
  // resize_file needs an existing file, hence the empty one made just above. 17 << 20 is 17825792
  // bytes, over the limit of 16777216 without writing any data here.
  fs::resize_file(huge, 17u << 20);  // past the 16 MB an input script may have

  struct Case {
    std::string args;
    std::string says;  // in the one line on stderr
  };
  // Neighbouring cases separate the kinds of refusal: 66 is a number outside the range, while
  // 99999999999999999999 does not fit even 64 bits and gets the message for something that is no
  // level number.
  const std::vector<Case> cases = {
      {"--level 0", "--level 0: there are levels 1 to 65 only"},
      {"--level -3", "--level -3: there are levels 1 to 65 only"},
      {"--level 66", "--level 66: there are levels 1 to 65 only"},
      {"--level 99999999999999999999", "--level takes a level number from 1 to 65"},
      {"--level 3x", "--level takes a level number from 1 to 65, not '3x'"},
      {"--levels 9-3", "--levels 9-3: the range runs backward"},
      {"--levels 1-2-3", "--levels takes A-B"},
      {"--levels 3x-4y", "--levels takes A-B"},
      {"--levels -", "--levels takes A-B"},
      {"--levels 0-4", "--levels 0: there are levels 1 to 65 only"},
      {"--levels 60-66", "--levels 66: there are levels 1 to 65 only"},
      {"--level 3 --levels 3-4", "give one of them"},
      {"--frames 0", "--frames takes a number of frames from 1 to 10000000"},
      {"--frames -5", "--frames takes a number of frames from 1 to 10000000"},
      {"--frames 99999999999", "--frames takes a number of frames from 1 to 10000000"},
      {"--frames 12x", "not '12x'"},
      {"--frames " + Q(s.path() / "no-such-folder"), "is neither a number of frames nor an existing folder"},
      {"--frames " + Q(frames), "writes pictures of the window; there is none with --headless"},
      {"--every 0", "--every takes a whole number of frames from 1 to 100000, not '0'"},
      {"--every 3", "--every 3 is used only with --frames DIR"},
      {"--content-dir " + Q(s.path() / "no-content"),
       "--content-dir '" + (s.path() / "no-content").string() + "': no such folder"},
      {"--input " + Q(script), "is played only with --level or --levels"},
      {"--autopilot --input " + Q(script), "is played only with --level or --levels"},
      {"--level 1 --input /dev/zero", "--input '/dev/zero' is not a regular file"},
      {"--level 1 --input " + Q(s.path()), "is not a regular file"},
      {"--level 1 --input " + Q(s.path() / "none.txt"), "no such file"},
      {"--level 1 --input " + Q(huge), "bytes; an input script may have at most 16777216"},
      {"--fixed-step", "--fixed-step paces the window's frames; there is none with --headless"},
      {"--fixed-step --realtime", "--fixed-step and --realtime: give one of them"},
      {"--until-level 0", "--until-level"},
      {"--no-such-option", "--no-such-option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const fr::test::SplitProgramRun r = Flockrun("--headless " + c.args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    const std::vector<std::string> lines = Lines(r.err);
    // Stops the test here if the count is wrong, since the checks below index the first line.
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_EQ(lines[0].rfind("flockrun: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    EXPECT_EQ(r.out, "") << "nothing was played";
  }
}

TEST(CommandLine, ARangeOfOneLevelEndsWithItsSummaryLine) {
  // Both ends of a range count, so 3-3 is one level and not a backward range like 9-3. The summary
  // is expected even for a single result.
  const fr::test::SplitProgramRun r = Flockrun("--headless --quiet --autopilot --levels 3-3");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 2u) << r.out;
  EXPECT_EQ(lines[0].rfind("level=3 ", 0), 0u) << r.out;
  EXPECT_EQ(lines[1].rfind("levels=1 complete=", 0), 0u) << r.out;
}

TEST(CommandLine, AContentErrorIsOneLineOnStderrAlsoQuietInALevelAndInTheSession) {
  Scratch s;
  const std::string level1 = "resources/New levels/Level_1.json";
  std::string broken;
  {
    std::ifstream in(kContent / level1);
    broken.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The quotes are part of the search, so only the complete value matches, not a longer path
    // that begins the same way.
    const size_t at = broken.find("\"Runners/Runner\"");
    ASSERT_NE(at, std::string::npos);
    // 16 is the length of the searched text: 14 characters and two quotes. Only the first match
    // changes, and the file stays valid JSON, so the error comes from the reference and not from
    // parsing.
    broken.replace(at, 16, "\"Runners/NoSuchRunner\"");
  }
  const fs::path content = PatchedContent(s, {{level1, broken}});
  for (const std::string mode : {"--level 1", "--autopilot --until-level 1"}) {
    for (const std::string quiet : {"", "--quiet"}) {
      SCOPED_TRACE(mode + " " + quiet);
      const fr::test::SplitProgramRun r = Flockrun("--headless " + quiet + " " + mode + " --content-dir " + Q(content));
      EXPECT_EQ(r.exitCode, 2) << r.err;
      int errors = 0;
      // rfind with position 0 matches only at the start of the line, so "error: " further along a
      // line is not counted.
      for (const std::string& line : Lines(r.err)) errors += line.rfind("error: ", 0) == 0;
      EXPECT_EQ(errors, 1) << r.err;
      EXPECT_NE(r.err.find("Runners/NoSuchRunner"), std::string::npos) << r.err;
      // The space after the 1 keeps the search from matching levels such as 10 or 12.
      EXPECT_EQ(r.out.find("level=1 "), std::string::npos) << "no result line for a level not played: " << r.out;
    }
  }
}

TEST(CommandLine, TheSessionStopsOnAGameSceneThatDoesNotLoad) {
  Scratch s;
  // Valid JSON of the wrong shape: "objects" is a number, so the file parses and the fault shows
  // only when the scene is read.
  const fs::path content = PatchedContent(s, {{"scenes/InGameFinal.json", "{\"objects\": 7}"}});
  for (const std::string quiet : {"", "--quiet"}) {
    SCOPED_TRACE(quiet);
    const fr::test::SplitProgramRun r =
        Flockrun("--headless --autopilot --until-level 1 " + quiet + " --content-dir " + Q(content));
    EXPECT_EQ(r.exitCode, 2) << r.err << r.out;
    int errors = 0;
    for (const std::string& line : Lines(r.err)) errors += line.rfind("error: ", 0) == 0;
    EXPECT_EQ(errors, 1) << r.err;
    EXPECT_NE(r.err.find("InGameFinal"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("stuck"), std::string::npos) << r.out;
  }
}

TEST(CommandLine, APhysicsLayerErrorIsToldOnceAsTheCauseAndStopsTheLevel) {
  Scratch s;
  std::string physics;
  {
    std::ifstream in(kContent / "physics.json");
    physics.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const size_t at = physics.find("\"layers\"");
    ASSERT_NE(at, std::string::npos);
    const size_t open = physics.find('{', at);
    // Inserted just after the opening brace, with its own comma, so the entries already there
    // follow it unchanged and the JSON stays valid as long as there is at least one.
    physics.insert(open + 1, "\"Broken\": 40, ");
  }
  const fs::path content = PatchedContent(s, {{"physics.json", physics}});
  for (const std::string quiet : {"", "--quiet"}) {
    SCOPED_TRACE(quiet);
    const fr::test::SplitProgramRun r = Flockrun("--headless --level 1 " + quiet + " --content-dir " + Q(content));
    EXPECT_EQ(r.exitCode, 2) << r.err;
    std::vector<std::string> errors;
    for (const std::string& line : Lines(r.err))
      if (line.rfind("error: ", 0) == 0) errors.push_back(line);
    // The one error has to name both the file and the field; a second error, about something that
    // followed from the first, would fail the count.
    ASSERT_EQ(errors.size(), 1u) << r.err;
    EXPECT_NE(errors[0].find("physics.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("layers.Broken"), std::string::npos) << errors[0];
  }
}

TEST(CommandLine, TheContentDirCoversTheAnimations) {
  Scratch s;
  // The text is not JSON, so reading this file must fail and name it on stderr. The exit code is
  // left unchecked; the name alone shows which folder the animator came from.
  const fs::path content = PatchedContent(s, {{"anim/Runner.controller.json", "{ this is not an animator"}});
  const fr::test::SplitProgramRun r = Flockrun("--headless --level 1 --content-dir " + Q(content));
  EXPECT_NE(r.err.find("Runner.controller.json"), std::string::npos)
      << "the runner's animator was read from the source tree, not from the folder given: " << r.err;
}
