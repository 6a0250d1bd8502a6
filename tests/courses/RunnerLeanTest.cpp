// The lead's body leans the way the player steers, on the open floor of the idle-rows course.
#include <string>

#include "CourseScenario.h"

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

}  // namespace
}  // namespace fr::test
