// The autopilot's choice of line across the course, given what lies ahead of the lead.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "play/Autopilot.h"
#include "play/RegisterGameTypes.h"
#include "runners/PlayerDestroyObj.h"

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
        LineCase{"idle_runners_behind_a_bomb_are_left", {Bomb(-1.5f, 5), Idle(-1.5f, 7)}, 2, 0, -0.15f, 2.3f},
        LineCase{"rows_behind_keep_clear_of_a_passed_bomb", {Bomb(0, -2), Idle(-1.5f, 6)}, 6, 1.9f, 1.8f, 2.3f},
        LineCase{"no_crossing_a_bomb_just_ahead", {Bomb(-1.5f, 1.5f), Idle(-2.2f, 4)}, 2, 0, -0.1f, 2.3f}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The moving killing bodies of the course, as the autopilot reads them off the real pieces.
struct KillerCase {
  const char* piece;
  const char* body;  // its killing body below the piece's root
  float rootX;       // where the level puts the piece
  float atX, reach;  // the mark read
  float lo, hi;      // the lead's line past it (from the middle, no followers)
};

void PrintTo(const KillerCase& c, std::ostream* os) { *os << c.piece; }

class KillerMarks : public ::testing::TestWithParam<KillerCase> {};

TEST_P(KillerMarks, CoverTheWholeCircleOrSwingAndTheLineKeepsClearOfIt) {
  const KillerCase& c = GetParam();
  RegisterGameTypes();
  Engine engine;
  GameObject* piece =
      engine.Instantiate(*Resources::Load(std::string("Course/") + c.piece), Vec3(c.rootX, 0, 10), Quat(1, 0, 0, 0));
  engine.RunFrames(2);  // started: a slider knows its swing
  auto* body = piece->transform().Find(c.body)->gameObject().GetComponent<PlayerDestroyObj>();
  ASSERT_NE(body, nullptr);
  const Mark m = Autopilot::KillerMark(*body);
  EXPECT_NEAR(m.at.x, c.atX, 1e-3) << c.piece;
  EXPECT_NEAR(m.at.z, 10, 1e-3);
  EXPECT_NEAR(m.reach, c.reach, 1e-3) << c.piece;
  const float line = Autopilot::ChooseLine(Vec3(0, 0, 0), 0, {m}, 0, 1.8f, 0.6f);
  EXPECT_GE(line, c.lo) << c.piece;
  EXPECT_LE(line, c.hi) << c.piece;
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, KillerMarks,
    ::testing::Values(KillerCase{"Sweeper", "Arm", -1.8f, -1.8f, 1.25f, -0.1f, 1.8f},  // clear of the circle
                      KillerCase{"Slider", "Block", 1.8f, 0.9f, 1.55f, -1.8f, -1.0f},  // the free left lane
                      KillerCase{"KillBlock", "Block", 0, 0, 0.6f, -1.8f, -1.0f}),     // round it
    [](const auto& tc) { return std::string(tc.param.piece); });

// After losses the crowd is often one side only: the line keeps the side it has clear of a
// killing body, where a crowd taken as the same on both sides would run its runners into it.
TEST(AutopilotCrowdSide, AOneSidedCrowdPassesABodyWithTheRunnersItHas) {
  struct SideCase {
    const char* name;
    float bodyX, leadX, crowdLeft, crowdRight;
    float lo, hi;
  };
  const Mark body{Vec3(0, 0, 6), 0.6f, 1};
  for (const SideCase& c :
       {SideCase{"left_rows_only_body_left_of_the_lead", 0.3f, 1.8f, -1.2f, 0.45f, -1.8f, -0.75f},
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
