#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTypes.h"

namespace fr {
namespace {

class Joystick : public ::testing::Test {
 protected:
  Engine engine;
  InputInjector& inject = InputSystem::Install(engine).injector();
  FloatingJoystick* stick = engine.CreateObject("Joystick")->AddComponent<FloatingJoystick>();
  void Frame() { engine.RunFrames(1); }
  void Press(Vec2 at, int finger = 0) {
    inject.PressPointer(at, finger);
    Frame();
  }
};

TEST_F(Joystick, FollowsTheDragClampsAndLetsGo) {
  EXPECT_FALSE(stick->backgroundVisible());
  inject.PressPointer({500, 800});
  Frame();
  EXPECT_TRUE(stick->backgroundVisible());
  EXPECT_EQ(stick->backgroundPosition(), Vec2(500, 800));
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);

  inject.MovePointer({575, 830});  // half the 150 px range to the right
  Frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.2f);
  EXPECT_EQ(stick->handleOffset(), Vec2(75, 30));

  inject.MovePointer({100, 800});  // far to the left
  Frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), -1.0f);
  EXPECT_EQ(stick->handleOffset(), Vec2(-150, 0));

  inject.ReleasePointer({100, 800});
  Frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  EXPECT_FALSE(stick->backgroundVisible());

  // The next press floats the joystick to its own point; a move given with the press is
  // read in the frame after.
  inject.PressPointer({900, 300});
  inject.MovePointer({930, 300});
  Frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  Frame();
  EXPECT_EQ(stick->backgroundPosition(), Vec2(900, 300));
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.2f);
}

// The runners read the axis in their physics steps, which run before this frame's Updates.
class AxisInFixedStep : public Component {
 public:
  Ref<FloatingJoystick> stick;
  float seen = -99;
  void FixedUpdate() override { seen = stick->Horizontal(); }
};

TEST_F(Joystick, PhysicsStepsSeeThisFramesDrag) {
  auto* reader = engine.CreateObject("Runner")->AddComponent<AxisInFixedStep>();
  reader->stick = stick;
  inject.PressPointer({500, 800});
  Frame();
  inject.MovePointer({650, 800});
  Frame();  // the second 1/60 s frame holds the first 0.02 s physics step
  EXPECT_FLOAT_EQ(reader->seen, 1.0f);
}

TEST_F(Joystick, RangeScalesWithTheScreenAndTheDeadZoneHolds) {
  InputSystem::Install(engine).SetScreenSize(540, 960);  // half width: 75 px for full range
  stick->deadZone = 0.2f;
  Press({200, 200});
  inject.MovePointer({210, 200});  // 10/75 = 0.13: inside the dead zone
  Frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  inject.MovePointer({237.5f, 200});
  Frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
}

TEST_F(Joystick, OnlyAPressInsideItsAreaStartsIt) {
  stick->areaMin = {0, 0};
  stick->areaMax = {1, 0.5f};  // the lower half of the screen
  Press({500, 1500});
  inject.MovePointer({650, 1500});
  Frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  inject.ReleasePointer({650, 1500});
  Press({500, 500}, 1);  // another finger, in the area
  inject.MovePointer({425, 500}, 1);
  Frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), -0.5f);
}

TEST_F(Joystick, ForcedSteeringWinsOverTheFinger) {
  Press({500, 800});
  inject.MovePointer({575, 800});
  inject.SetJoystick(-0.6f);
  Frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), -0.6f);  // a script's steering
  stick->SetOverride(0.3f);
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.3f);  // the autopilot's
  stick->ClearOverride();
  inject.ClearJoystick();
  Frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
}

TEST_F(Joystick, SwitchingItOffLetsGo) {
  Press({500, 800});
  inject.MovePointer({650, 800});
  Frame();
  ASSERT_FLOAT_EQ(stick->Horizontal(), 1.0f);
  stick->gameObject().SetActive(false);
  Frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  stick->gameObject().SetActive(true);
  inject.MovePointer({700, 800});
  Frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);  // the finger held over the switch-off is not taken up
}

TEST_F(Joystick, RegisteredFieldsCopyWithTheObject) {
  RegisterInputTypes();
  const TypeInfo* info = TypeRegistry::Find("FloatingJoystick");
  ASSERT_NE(info, nullptr);
  for (const char* f : {"handleRange", "deadZone", "areaMin", "areaMax"}) EXPECT_NE(info->FindField(f), nullptr) << f;
  stick->handleRange = 90;
  GameObject* copy = engine.Instantiate(stick->gameObject());
  EXPECT_FLOAT_EQ(copy->GetComponent<FloatingJoystick>()->handleRange, 90.0f);
}

}  // namespace
}  // namespace fr
