// Game controllers into the game's input, as the game reads it frame by frame: each button's
// keys, two pads holding the same key (down until both let go), the stick's dead zone and its
// spread, the stick furthest out winning, and an unplugged or unfocused pad letting go.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/GamepadMapper.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace fr {
namespace {

class GamepadMapperTest : public ::testing::Test {
 protected:
  Engine engine;
  InputSystem& input = InputSystem::Install(engine);
  GamepadMapper pads;
  void Frame() { engine.RunFrames(1); }
  InputInjector& in() { return input.injector(); }
};

TEST_F(GamepadMapperTest, EachButtonGivesItsKeys) {
  struct Case {
    PadButton button;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {PadButton::South, {Key::UpArrow, Key::Return}},
      {PadButton::East, {Key::Escape}},
      {PadButton::Start, {Key::Pause}},
      {PadButton::DpadLeft, {Key::LeftArrow}},
      {PadButton::DpadRight, {Key::RightArrow}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.button));
    pads.Button(0, c.button, true, in());
    Frame();
    for (Key k : c.keys) EXPECT_TRUE(Input::GetKeyDown(k)) << KeyName(k);
    for (int k = 0; k < kKeyCount; ++k) {
      if (std::find(c.keys.begin(), c.keys.end(), Key(k)) == c.keys.end()) {
        EXPECT_FALSE(Input::GetKey(Key(k))) << KeyName(Key(k));
      }
    }
    pads.Button(0, c.button, false, in());
    Frame();
    for (Key k : c.keys) EXPECT_TRUE(Input::GetKeyUp(k)) << KeyName(k);
  }
  // The d-pad's up and down steer nothing and press nothing.
  pads.Button(0, PadButton::DpadUp, true, in());
  pads.Button(0, PadButton::DpadDown, true, in());
  Frame();
  for (int k = 0; k < kKeyCount; ++k) EXPECT_FALSE(Input::GetKey(Key(k)));
}

TEST_F(GamepadMapperTest, TwoPadsHoldAKeyUntilBothLetGoAndAnUnpluggedPadLetsGo) {
  pads.Button(1, PadButton::DpadLeft, true, in());
  pads.Button(2, PadButton::DpadLeft, true, in());
  Frame();
  pads.Button(1, PadButton::DpadLeft, false, in());
  Frame();
  EXPECT_TRUE(Input::GetKey(Key::LeftArrow)) << "pad 2 still holds it";
  pads.Removed(2, in());
  Frame();
  EXPECT_FALSE(Input::GetKey(Key::LeftArrow)) << "unplugged, pad 2 let go";

  pads.Button(1, PadButton::East, true, in());
  pads.LeftStickX(1, 1, in());
  Frame();
  pads.LetGo(in());
  Frame();
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  pads.Button(1, PadButton::East, true, in());  // the pad is still there after losing focus
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
}

TEST_F(GamepadMapperTest, TheStickSteersOutsideItsDeadZoneAndTheFurthestStickWins) {
  struct Case {
    float x, steering;
  };
  const float z = GamepadMapper::kDeadZone;
  for (const Case c : {Case{0, 0}, Case{z, 0}, Case{-z, 0}, Case{(1 + z) / 2, 0.5f}, Case{-(1 + z) / 2, -0.5f},
                       Case{1, 1}, Case{-1.5f, -1}}) {
    SCOPED_TRACE(c.x);
    pads.LeftStickX(0, c.x, in());
    Frame();
    EXPECT_NEAR(pads.steering(), c.steering, 1e-5);
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.steering, 1e-5);
  }
  pads.LeftStickX(0, 0.5f, in());
  pads.LeftStickX(1, -0.9f, in());
  Frame();
  EXPECT_LT(Input::GetAxisRaw("Horizontal"), -0.8f) << "the stick pushed further steers";
  pads.Removed(1, in());
  Frame();
  EXPECT_GT(Input::GetAxisRaw("Horizontal"), 0.3f);
}

}  // namespace
}  // namespace fr
