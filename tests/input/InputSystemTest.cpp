/*
 * Checks input one frame at a time: events are queued on an injector, the engine runs frames, and
 * the static Input queries are read the way game code would read them. A queued event reaches
 * Input only when a frame runs, and two changes of the same control never share a frame. The cases
 * build on that rule, from single clicks and long backlogs to touch phases, hover, key repeat and
 * axis smoothing. The last test leaves out the fixture to show what Input reads before an input
 * system is installed.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace fr {
namespace {

class InputFrames : public ::testing::Test {
 protected:
  // Declaration order matters here: Install needs a constructed engine, and the injector comes
  // from the installed system. gtest builds a new fixture object for each test, so each one starts
  // with its own engine.
  Engine engine;
  InputSystem& input = InputSystem::Install(engine);
  InputInjector& inject = input.injector();
  void Frame() { engine.RunFrames(1); }
};

TEST_F(InputFrames, PointerDownAndUpAreTrueForExactlyOneFrame) {
  inject.PressPointer({100, 200});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // Nothing is queued for this frame, so the down edge expires while the held state stays.
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // The release carries its own position, so mousePosition must follow it without a separate move.
  inject.ReleasePointer({150, 260});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(150, 260));
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));  // only the primary button exists
}

TEST_F(InputFrames, PressAndReleaseGivenTogetherAreSeenInTwoFrames) {
  // A quick click (or a scripted tap) must not vanish: down in one frame, up in the next,
  // each frame reading its own position.
  inject.PressPointer({10, 10});
  // This move lies between the two edges. It must not overwrite the press point in the first
  // frame, and by the second the release position has replaced it, so (10, 60) is not seen at
  // either check.
  inject.MovePointer({10, 60});
  inject.ReleasePointer({10, 90});
  inject.PressKey(Key::Escape);
  inject.ReleaseKey(Key::Escape);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(10, 10));  // the press point, not where it went next
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(10, 90));
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
  EXPECT_TRUE(inject.pending().empty());
}

TEST_F(InputFrames, ABacklogOfOneControlDrainsInOrderOneChangeAFrameAndHoldsUpNoOtherControl) {
  // 5000 taps of Space given at once (a dense input script): each frame takes the next change
  // of Space, in order; the pointer, given after them, is not held up; a later Space tap waits
  // behind the backlog.
  constexpr int kTaps = 5000;
  // 5000 taps are 10000 changes of Space, and at one change a frame they fill exactly the 2 *
  // kTaps frames of the loop below.
  for (int i = 0; i < kTaps; ++i) {
    inject.PressKey(Key::Space);
    inject.ReleaseKey(Key::Space);
  }
  inject.PressPointer({5, 5});
  int downs = 0, ups = 0;
  for (int frame = 0; frame < 2 * kTaps; ++frame) {
    Frame();
    if (frame == 0) {
      EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the pointer does not wait behind Space";
      // Queued after frame 0 has run, so both changes are due in frame 1, while Space still has
      // 9999 changes waiting.
      inject.ReleasePointer({5, 5});
      inject.PressKey(Key::Return);
    }
    if (frame == 1) {
      EXPECT_TRUE(Input::GetMouseButtonUp(0));
      EXPECT_TRUE(Input::GetKeyDown(Key::Return));
    }
    // Frames 0 to 10 have used 11 changes, so 9989 are still ahead of this press. It lands in the
    // first frame after the loop.
    if (frame == 10) inject.PressKey(Key::Space);  // behind the backlog: down after the last up
    const bool down = Input::GetKeyDown(Key::Space), up = Input::GetKeyUp(Key::Space);
    // A fatal assert stops at the first wrong frame instead of repeating the failure for thousands
    // of frames.
    ASSERT_NE(down, up) << "exactly one change of Space in frame " << frame;
    ASSERT_EQ(down, frame % 2 == 0) << "down and up alternate, in the order given (frame " << frame << ")";
    downs += down;
    ups += up;
  }
  EXPECT_EQ(downs, kTaps);
  EXPECT_EQ(ups, kTaps);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space)) << "the tap given later comes after the whole backlog";
  // The late press has no release, so Space stays held once its down edge has passed.
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
}

TEST_F(InputFrames, PointerStandsInForTouchZeroThroughItsPhases) {
  inject.PressPointer({100, 100});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  // The touch is held by value, so it has to be fetched again after each frame to see the new
  // phase.
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.deltaPosition, Vec2(0, 0));

  inject.MovePointer({130, 90});
  Frame();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  // From (100, 100) to (130, 90): the delta is the change since the previous frame.
  EXPECT_EQ(t.deltaPosition, Vec2(30, -10));
  EXPECT_EQ(Input::mousePosition(), Vec2(130, 90));

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  inject.ReleasePointer({140, 90});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);  // still listed in the frame it ended
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(140, 90));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFrames, SecondFingerIsATouchButNotTheMouse) {
  inject.PressPointer({100, 100}, 0);
  inject.PressPointer({700, 300}, 1);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  // Only finger 0 drives the mouse, so lifting finger 1 ends a touch and leaves button 0 held.
  inject.ReleasePointer({700, 300}, 1);
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  // A cancel still gives the mouse an up edge; only the touch phase tells it from a normal
  // release.
  inject.CancelPointer(0);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::touchCount(), 1);  // finger 1 is gone, finger 0 ends this frame
}

TEST_F(InputFrames, HoverMovesTheMouseWithoutATouch) {
  inject.MovePointer({300, 400});
  Frame();
  EXPECT_EQ(Input::mousePosition(), Vec2(300, 400));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputFrames, KeyRepeatGivesOneDown) {
  inject.PressKey(Key::LeftArrow);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::LeftArrow));
  inject.PressKey(Key::LeftArrow);  // a held key's auto-repeat
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::LeftArrow));
  EXPECT_TRUE(Input::GetKey(Key::LeftArrow));
  EXPECT_FALSE(Input::GetKey(Key::RightArrow));
}

TEST_F(InputFrames, HorizontalAxisSmoothsSnapsAndReturns) {
  inject.PressKey(Key::D);
  engine.RunFrames(10);  // 10/60 s at 3 units/s
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
  // Twenty more frames would add 1.0 to the 0.5 reached so far, so this checks the clamp at 1.
  engine.RunFrames(20);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);

  // The other way: through zero at once, then up toward −1.
  inject.ReleaseKey(Key::D);
  inject.PressKey(Key::LeftArrow);
  // Different keys do not wait for each other, so release and press land in one frame. The
  // smoothed value drops from 1 to 0 and takes one step of 3/60 = 0.05 the other way.
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4f);

  inject.ReleaseKey(Key::LeftArrow);
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);

  inject.PressKey(Key::A);
  inject.PressKey(Key::RightArrow);  // both ways at once cancel
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputFrames, AxisWorksAtTimeScaleZeroAndOverridesWin) {
  // Smoothing must not depend on scaled time: with the scale at zero, 30 frames still carry the
  // axis to its limit.
  Time::timeScale = 0;
  inject.PressKey(Key::UpArrow);
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  // An override replaces the raw and the smoothed value at once, with no ramp toward it.
  inject.SetAxisOverride("Horizontal", -0.25f);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.25f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.25f);
  inject.ClearAxisOverride("Horizontal");
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputFrames, UnknownAxisReadsZeroAndSaysSo) {
  Log::Clear();
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0.0f);
  EXPECT_TRUE(Log::Contains("no axis named 'Jump'"));
}

TEST(InputWithoutSystem, ReadsNothingPressedAndTheReferenceScreen) {
  Engine engine;
  engine.RunFrames(1);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::screenWidth(), 1080);
  EXPECT_EQ(Input::screenHeight(), 1920);
  InputSystem::Install(engine).SetScreenSize(720, 1280);
  EXPECT_EQ(Input::screenWidth(), 720);
  // A second Install on the same engine returns the system already there.
  EXPECT_EQ(&InputSystem::Install(engine), engine.GetSystem<InputSystem>());
}

}  // namespace
}  // namespace fr
