// The autopilot's choice of line across the course, given what lies ahead of the lead.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "level/Autopilot.h"

namespace fr {
namespace {

using Mark = Autopilot::Mark;

struct LineCase {
  const char* name;
  std::vector<Mark> marks;
  int followers;
  float leadX;
  float lo, hi;  // the chosen line lies in lo..hi
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class AutopilotLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(AutopilotLine, KeepsTheLeadClearOfHazardsAndRunsThroughIdleRunners) {
  const LineCase& c = GetParam();
  const float line = Autopilot::ChooseLine(Vec3(c.leadX, 0, 0), c.followers, c.marks, c.leadX, 2.3f, 0.6f);
  EXPECT_GE(line, c.lo) << c.name;
  EXPECT_LE(line, c.hi) << c.name;
}

const Mark Bomb(float x, float z) { return {Vec3(x, 0, z), 0.9f, 1}; }
const Mark Idle(float x, float z) { return {Vec3(x, 0, z), -0.7f, 1}; }

INSTANTIATE_TEST_SUITE_P(
    Cases, AutopilotLine,
    ::testing::Values(
        LineCase{"nothing_ahead_keeps_the_middle", {}, 0, 0, -0.05f, 0.05f},
        LineCase{"bomb_in_the_middle_goes_to_a_side", {Bomb(0, 6)}, 4, 0, -2.3f, -1.35f},
        LineCase{"bomb_on_the_left_keeps_right_of_it", {Bomb(-1.8f, 6)}, 4, -1.8f, -0.45f, 2.3f},
        LineCase{"two_bombs_leave_the_free_lane", {Bomb(0, 5), Bomb(1.8f, 7)}, 4, 0, -2.3f, -1.35f},
        LineCase{"idle_runners_on_the_right", {Idle(1.5f, 8), Idle(2.1f, 8)}, 2, 0, 1.0f, 2.3f},
        LineCase{"idle_runners_behind_a_bomb_are_left",
                 {Bomb(-1.5f, 5), Idle(-1.5f, 7)}, 2, 0, -0.15f, 2.3f},
        LineCase{"rows_behind_keep_clear_of_a_passed_bomb", {Bomb(0, -2), Idle(-1.5f, 6)}, 6, 1.9f, 1.8f, 2.3f},
        LineCase{"no_crossing_a_bomb_just_ahead", {Bomb(-1.5f, 1.5f), Idle(-2.2f, 4)}, 2, 0, -0.1f, 2.3f}),
    [](const auto& tc) { return std::string(tc.param.name); });

// After losses the crowd is often one side only: the line keeps the side it has clear of a
// killing body, where a crowd taken as the same on both sides would run its runners into it.
TEST(AutopilotCrowdSide, AOneSidedCrowdPassesABodyWithTheRunnersItHas) {
  struct SideCase {
    const char* name;
    float bodyX, leadX, crowdLeft, crowdRight;
    float lo, hi;
  };
  const Mark body{Vec3(0, 0, 6), 0.6f, 1};
  for (const SideCase& c : {SideCase{"left_rows_only_body_left_of_the_lead", 0.3f, 1.8f, -1.2f, 0.45f, -1.8f, -0.75f},
                            SideCase{"right_rows_only_body_right_of_the_lead", -0.3f, -1.8f, -0.45f, 1.2f, 0.75f, 1.8f},
                            SideCase{"left_rows_only_body_right_of_them_stays", 0.9f, -0.3f, -1.2f, 0.45f, -0.45f, -0.15f}}) {
    SCOPED_TRACE(c.name);
    Mark m = body;
    m.at.x = c.bodyX;
    const float line =
        Autopilot::ChooseLine(Vec3(c.leadX, 0, 0), 6, {m}, c.leadX, 1.8f, 0.6f, c.crowdLeft, c.crowdRight);
    EXPECT_GE(line, c.lo);
    EXPECT_LE(line, c.hi);
  }
}

}  // namespace
}  // namespace fr
