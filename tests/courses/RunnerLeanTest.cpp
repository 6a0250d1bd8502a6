// The lead's body leans the way the player steers, on the open floor of the idle-rows course,
// and against walls: a wall ahead tips it sideways, a wall beside it holds the lean it has.
#include <string>

#include "CourseScenario.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"

namespace fr::test {
namespace {

struct LeanCase {
  const char* label;
  float stick;  // the joystick's sideways push
  float yaw;    // the body's turn about the vertical, degrees (negative: to the left)
  friend void PrintTo(const LeanCase& c, std::ostream* os) { *os << c.label; }
};

class Lean : public CourseScenario, public ::testing::WithParamInterface<LeanCase> {};

TEST_P(Lean, TheBodyTurnsTheWayTheLeadIsSteered) {
  const LeanCase& c = GetParam();
  Load(2, true);
  Start();
  Run(0.5f);
  PlayerScript* lead = Lead();
  Pointer().SetJoystick(c.stick);
  Run(0.3f);
  ASSERT_LT(std::abs(lead->transform().position().x), 2.0f) << "still clear of the course's sides";
  EXPECT_EQ(lead->transform().position().x > 0.1f, c.stick > 0) << "it moved that way";
  float yaw = lead->playerBody->transform().localEulerAngles().y;
  if (yaw > 180) yaw -= 360;
  EXPECT_NEAR(yaw, c.yaw, 3.0f) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Cases, Lean,
                         ::testing::Values(LeanCase{"left", -1, -45}, LeanCase{"right", 1, 45},
                                           LeanCase{"below_the_threshold_stays_upright", 0.15f, 0}),
                         [](const auto& p) { return std::string(p.param.label); });

struct WallLeanCase {
  const char* label;
  float stick;
  bool frontWall;
  float sideWall;   // -1 a wall on the left, +1 on the right, 0 none
  float yaw, roll;  // the body's turn about the vertical and its tip about the running axis
  friend void PrintTo(const WallLeanCase& c, std::ostream* os) { *os << c.label; }
};

class WallLean : public CourseScenario, public ::testing::WithParamInterface<WallLeanCase> {};

TEST_P(WallLean, WallsDecideTheLean) {
  const WallLeanCase& c = GetParam();
  Load(2, true);
  Start();
  Run(0.5f);
  PlayerScript* lead = Lead();
  const Vec3 p = lead->transform().position();
  auto wall = [&](Vec3 at, Vec3 size) {
    GameObject* o = engine.CreateObject("TestWall");
    o->layer = LayerMask::NameToLayer("Ground");
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->size = size;
  };
  if (c.frontWall) wall(Vec3(p.x, 3, p.z + 0.85f), Vec3(6, 6, 1));
  if (c.sideWall != 0) wall(Vec3(p.x + 0.35f * c.sideWall, 1, p.z), Vec3(0.1f, 2, 8));
  // A lean the body had before: a wall beside it must keep it.
  lead->playerBody->transform().SetRotation(EulerToQuat({0, 30, 0}));
  Pointer().SetJoystick(c.stick);
  Run(0.3f);
  ASSERT_EQ(lead->onFrontWall, c.frontWall);
  ASSERT_EQ(lead->onLeftWall, c.sideWall < 0);
  ASSERT_EQ(lead->onRightWall, c.sideWall > 0);
  const Vec3 e = lead->playerBody->transform().localEulerAngles();
  auto signedDeg = [](float a) { return a > 180 ? a - 360 : a; };
  EXPECT_NEAR(signedDeg(e.y), c.yaw, 3.0f) << c.label;
  EXPECT_NEAR(signedDeg(e.z), c.roll, 3.0f) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Cases, WallLean,
                         ::testing::Values(WallLeanCase{"front_wall_left", -1, true, 0, 0, 20},
                                           WallLeanCase{"front_wall_right", 1, true, 0, 0, -20},
                                           WallLeanCase{"front_and_side_wall", 1, true, 1, 0, -20},
                                           WallLeanCase{"left_wall_keeps_the_lean", -1, false, -1, 30, 0},
                                           WallLeanCase{"right_wall_keeps_the_lean", 1, false, 1, 30, 0}),
                         [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace fr::test
