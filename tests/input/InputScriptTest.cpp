/*
 * Checks timed input scripts in two halves: reading the text and playing it. Parse turns the text
 * into a list of timed events or a single error naming a line, and Load does the same for a file,
 * putting its path in front of the error. For playback, a ScriptedInput holding the events joins
 * the input system as a source, and the tests read the result through Input or a FloatingJoystick
 * after each engine frame. Frames last 1/60 s and are counted from 1, so a line at time t shows up
 * in frame 60 × t.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

namespace fr {
namespace {

using Action = InputScriptEvent::Action;

TEST(InputScriptParse, ReadsEveryKindOfLine) {
  const InputScriptResult r = InputScript::Parse(
      "# a level 3 run\n"
      "\n"
      "1.50 swipe up\n"
      "1.9 swipe left 400 over 0.3   # slow and long\n"
      "2.00 joystick -0.6 for 0.8\n"
      "2.5 joystick off\n"
      "3.0 down 540 900\r\n"
      "3.1 move 540 700\n"
      "3.2 up 540 700\n"
      "4.0 key escape\n"
      "4.5 keydown Right\n"
      "5 keyup right\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.events.size(), 10u);
  const InputScriptEvent& swipe = r.events[0];
  EXPECT_EQ(swipe.action, Action::Swipe);
  EXPECT_FLOAT_EQ(swipe.time, 1.5f);
  EXPECT_EQ(swipe.direction, InputScriptEvent::Direction::Up);
  // A swipe without `over` takes the default duration.
  EXPECT_FLOAT_EQ(swipe.duration, InputScript::kSwipeSeconds);
  EXPECT_EQ(swipe.line, 3);
  EXPECT_FLOAT_EQ(r.events[1].distance, 400.0f);
  EXPECT_FLOAT_EQ(r.events[1].duration, 0.3f);
  EXPECT_EQ(r.events[2].action, Action::Joystick);
  EXPECT_FLOAT_EQ(r.events[2].value, -0.6f);
  EXPECT_FLOAT_EQ(r.events[2].duration, 0.8f);
  EXPECT_EQ(r.events[3].action, Action::JoystickOff);
  EXPECT_EQ(r.events[4].action, Action::PointerDown);
  EXPECT_EQ(r.events[4].position, Vec2(540, 900));
  EXPECT_EQ(r.events[6].action, Action::PointerUp);
  EXPECT_EQ(r.events[7].action, Action::Key);
  EXPECT_EQ(r.events[7].key, Key::Escape);
  // `Right` and `right` name the same key, so the keyup on the last line finds its keydown.
  EXPECT_EQ(r.events[8].key, Key::RightArrow);
  EXPECT_EQ(r.events[9].line, 12);
}

// One faulty script, the 1-based line to be blamed, and a piece of the message that must appear.
struct BadScript {
  const char* text;
  int line;
  const char* error;
};

class InputScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptErrors, NameTheLineAndTheFault) {
  const BadScript& b = GetParam();
  const InputScriptResult r = InputScript::Parse(b.text);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.errorLine, b.line);
  EXPECT_NE(r.error.find("line " + std::to_string(b.line) + ": "), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(b.error), std::string::npos) << r.error;
  // One bad line voids the whole script: in `1 down 1 1\n2 down 2 2` the first line is valid, yet
  // its event is dropped too.
  EXPECT_TRUE(r.events.empty());
}

// Many rows fail on a single line, others only through what an earlier line left behind: its time,
// a pointer or key still held, or a swipe still running. A swipe at 1 lasts the default 0.1 s, so
// the pointer is taken until 1.10 and a down at 1.05 is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrors,
    ::testing::Values(
        BadScript{"soon swipe up", 1, "'soon' is not a time"}, BadScript{"-1 swipe up", 1, "is negative"},
        BadScript{"2 swipe up\n1 swipe down", 2, "earlier than the line before (2.00)"},
        BadScript{"# only a comment\n1.0", 2, "missing an action"}, BadScript{"1 jump", 1, "unknown action 'jump'"},
        BadScript{"1 swipe", 1, "swipe needs a direction"},
        BadScript{"1 swipe north", 1, "unknown swipe direction 'north'"},
        BadScript{"1 swipe up -5", 1, "more than 0 pixels"}, BadScript{"1 swipe up far", 1, "'far' is not a number"},
        BadScript{"1 swipe up 300 over", 1, "needs a duration"},
        BadScript{"1 swipe up 300 slowly", 1, "unexpected 'slowly'"},
        BadScript{"1 joystick", 1, "joystick needs a value"}, BadScript{"1 joystick 1.5", 1, "outside -1..1"},
        BadScript{"1 joystick left", 1, "'left' is not a number"},
        BadScript{"1 joystick 0.5 during 2", 1, "expected 'for <seconds>'"},
        BadScript{"1 joystick 0.5 for 0", 1, "more than 0 seconds"},
        BadScript{"1 joystick off now", 1, "unexpected 'now'"}, BadScript{"1 down 540", 1, "down needs x and y"},
        BadScript{"1 down 540 -3", 1, "cannot be negative"},
        BadScript{"1 down 1 1\n2 down 2 2", 2, "already down (since line 1)"},
        BadScript{"1 up 5 5", 1, "up without a down"}, BadScript{"1 move 5 5 5", 1, "unexpected '5'"},
        BadScript{"1 swipe up\n1.05 down 5 5", 2, "during the swipe of line 1, which lasts until 1.10"},
        BadScript{"1 down 1 1\n2 swipe up", 2, "held down (pressed on line 1)"},
        BadScript{"1 key", 1, "key needs a key name"}, BadScript{"1 key home", 1, "unknown key 'home'"},
        BadScript{"1 keyup space", 1, "keyup space without a keydown"},
        BadScript{"1 keydown a\n2 key a", 2, "while it is held down (keydown on line 1)"},
        BadScript{"1 tap", 1, "tap needs the object path of a control"},
        BadScript{"1 tap LevelFail/LFPage/Skip now", 1, "unexpected 'now'"},
        BadScript{"1 down 1 1\n2 tap Skip", 2, "tap while the pointer is already down (since line 1)"}));

TEST(InputScriptLoad, NamesTheFile) {
  const std::string path = ::testing::TempDir() + "/bad_input_script.txt";
  {
    // The inner scope closes the stream, so the text is in the file before Load opens it.
    std::ofstream out(path);
    out << "0.5 swipe up\n0.7 wiggle\n";
  }
  const InputScriptResult r = InputScript::Load(path);
  std::remove(path.c_str());
  // `rfind(text, 0) == 0` is a starts-with test: the path has to come first, then the line.
  EXPECT_EQ(r.error.rfind(path + ": line 2: unknown action 'wiggle'", 0), 0u) << r.error;
  EXPECT_FALSE(InputScript::Load(path).ok());
}

TEST(InputScriptLoad, ReadsOnlyARegularFileOfBoundedSize) {
  // A device would be read forever, a folder never; a huge file is refused before it is read.
  const std::string huge = ::testing::TempDir() + "/huge_input_script.txt";
  // resize_file needs an existing file, so an empty one is made first and then stretched to one
  // byte over the limit without writing the contents.
  std::ofstream(huge).close();
  std::filesystem::resize_file(huge, InputScript::kMaxFileBytes + 1);
  struct Case {
    std::string path, says;
  };
  for (const Case& c : {Case{"/dev/zero", "not a regular file"}, Case{::testing::TempDir(), "not a regular file"},
                        Case{huge, "more than the 16777216 an input script may have"},
                        Case{::testing::TempDir() + "/no_such_script.txt", "no such file"}}) {
    SCOPED_TRACE(c.path);
    const InputScriptResult r = InputScript::Load(c.path);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(r.error.rfind(c.path + ": ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
  std::filesystem::remove(huge);
}

// Plays a script headless and writes down what the game saw of pointer 0 in each frame.
class ScriptRun : public ::testing::Test {
 protected:
  struct Seen {
    int frame;
    float time;
    bool down, held, up;
    Vec2 position;
  };
  // The engine must stay declared before `input`, whose initialiser installs the input system on
  // it.
  Engine engine;
  InputSystem& input = InputSystem::Install(engine);

  // The input system takes over the source; the returned pointer is only for looking at it. Call
  // this before running frames, so that script times and frame numbers agree.
  ScriptedInput* Play(const char* text) {
    const InputScriptResult r = InputScript::Parse(text);
    EXPECT_TRUE(r.ok()) << r.error;
    return static_cast<ScriptedInput*>(input.AddSource(std::make_unique<ScriptedInput>(r.events)));
  }
  // Down and up last a single frame, so frames run one at a time and are sampled after each. On a
  // fresh engine, element i holds frame i + 1; a later call carries on from the frame reached.
  std::vector<Seen> Run(int frames) {
    std::vector<Seen> seen;
    for (int i = 0; i < frames; ++i) {
      engine.RunFrames(1);
      seen.push_back({Time::frameCount, Time::unscaledTime, Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                      Input::GetMouseButtonUp(0), Input::mousePosition()});
    }
    return seen;
  }
};

TEST_F(ScriptRun, SwipeUpIsADownMovesAndAnUpFromTheCentre) {
  ScriptedInput* script = Play("1.50 swipe up\n");
  const std::vector<Seen> seen = Run(100);
  int downFrame = 0, upFrame = 0;
  std::vector<Vec2> heldAt;
  for (const Seen& s : seen) {
    if (s.down) downFrame = s.frame;
    if (s.up) upFrame = s.frame;
    if (s.held || s.up) heldAt.push_back(s.position);
  }
  EXPECT_EQ(downFrame, 90);  // 1.50 s at 60 frames a second
  EXPECT_EQ(upFrame, 96);    // 0.1 s later
  // Frames 90 to 95 are held and frame 96 is the release, which makes seven positions.
  ASSERT_EQ(heldAt.size(), 7u);
  EXPECT_EQ(heldAt.front(), Vec2(540, 960));
  // Without a distance the swipe covers 0.3 of the 1080 px screen width: 324 px, from y 960 to
  // 1284.
  EXPECT_EQ(heldAt.back(), Vec2(540, 960 + 0.3f * 1080));
  for (size_t i = 1; i < heldAt.size(); ++i) {
    EXPECT_EQ(heldAt[i].x, 540.0f);
    EXPECT_GE(heldAt[i].y, heldAt[i - 1].y);  // only ever upward
  }
  EXPECT_TRUE(script->finished());
}

TEST_F(ScriptRun, SwipeStartsAtTheCentreOfTheHostsScreen) {
  input.SetScreenSize(720, 1280);
  Play("0.1 swipe right 100\n");
  const std::vector<Seen> seen = Run(20);
  for (const Seen& s : seen) {
    if (s.down) {
      EXPECT_EQ(s.position, Vec2(360, 640));
    }
    if (s.up) {
      EXPECT_EQ(s.position, Vec2(460, 640));
    }
  }
}

TEST_F(ScriptRun, PointerLinesPlayAtTheirTimes) {
  // The up line carries its own point, so the release is seen at (120, 400) and not at the last
  // move's (100, 300).
  Play("0.5 down 100 100\n0.6 move 100 300\n0.7 up 120 400\n");
  const std::vector<Seen> seen = Run(70);
  EXPECT_TRUE(seen[29].down);  // frame 30 = 0.5 s
  EXPECT_TRUE(seen[35].held);
  EXPECT_EQ(seen[35].position, Vec2(100, 300));
  EXPECT_TRUE(seen[41].up);
  EXPECT_EQ(seen[41].position, Vec2(120, 400));
}

TEST_F(ScriptRun, ATapLineTapsWhereTheNamedControlIsDrawnWhenItFallsDue) {
  // The control is placed when its line falls due, by the path as written (case kept).
  std::vector<std::string> asked;
  Vec2 drawnAt(300, 500);
  // Captures by reference, so the later change to `drawnAt` reaches the script. No frame may run
  // once these locals are gone.
  auto locator = [&](std::string_view path) -> std::optional<Vec2> {
    asked.emplace_back(path);
    if (path == "Gone") return std::nullopt;
    return drawnAt;
  };
  const InputScriptResult r = InputScript::Parse("0.5 tap LevelFail/LFPage/Skip\n0.6 tap Gone\n");
  ASSERT_TRUE(r.ok()) << r.error;
  input.AddSource(std::make_unique<ScriptedInput>(r.events, 0, locator));
  Run(20);
  drawnAt = Vec2(310, 520);  // moved before the line falls due
  // Continues from frame 20, so element 9 is frame 30 and the run stops at frame 31, before the
  // second tap falls due at frame 36.
  const std::vector<Seen> seen = Run(11);
  EXPECT_EQ(asked, (std::vector<std::string>{"LevelFail/LFPage/Skip"})) << "asked only when due";
  EXPECT_TRUE(seen[9].down);  // frame 30 = 0.5 s
  EXPECT_EQ(seen[9].position, Vec2(310, 520));
  EXPECT_TRUE(seen[10].up) << "and lifted in the next frame at the same point";
  EXPECT_EQ(seen[10].position, Vec2(310, 520));
  // Reaches frame 46, past the second tap: its control is looked up, not found, and logged with
  // its script line.
  Run(15);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(Log::Contains("input: line 2: tap Gone: no such control on screen"));
}

TEST_F(ScriptRun, KeyTapIsDownForOneFrame) {
  Play("0.25 key escape\n");
  int downs = 0, ups = 0, downFrame = 0, upFrame = 0;
  for (int i = 0; i < 30; ++i) {
    engine.RunFrames(1);
    if (Input::GetKeyDown(Key::Escape)) downs++, downFrame = Time::frameCount;
    if (Input::GetKeyUp(Key::Escape)) ups++, upFrame = Time::frameCount;
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  // 0.25 s × 60 = frame 15, with the release one frame later.
  EXPECT_EQ(downFrame, 15);
  EXPECT_EQ(upFrame, 16);
}

TEST_F(ScriptRun, JoystickHoldsForItsTimeUnlessALaterLineTakesOver) {
  FloatingJoystick* stick = engine.CreateObject("Joystick")->AddComponent<FloatingJoystick>();
  Play("1.0 joystick -0.6 for 0.5\n2.0 joystick 0.4 for 1.0\n2.5 joystick 1\n");
  // The counts add up: 59, 60, 89, 90, 120 and finally 240 frames, so each change is checked on
  // the frame it falls due, and the first value and its release also on the frame before.
  engine.RunFrames(59);
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(stick->Horizontal(), -0.6f);
  engine.RunFrames(29);  // 1.483 s
  EXPECT_FLOAT_EQ(stick->Horizontal(), -0.6f);
  engine.RunFrames(1);  // 1.5 s: released
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  engine.RunFrames(30);  // 2.0 s
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.4f);
  engine.RunFrames(120);  // 4.0 s: the 2.0 line's release at 3.0 is void after the 2.5 line
  EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
}

}  // namespace
}  // namespace fr
