// The runner's own moves on the open floor of the idle-rows course: no sideways drift in the air,
// one landing puff per landing, the jump at a wall ahead, the jump when a slide ends in the air,
// and a follower closing up on its slot after an obstacle jump.
#include <cmath>
#include <string>
#include <vector>

#include "CourseScenario.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"

namespace fr::test {
namespace {

class RunnerMoves : public CourseScenario {
 protected:
  /// The idle-rows course started, the lead a moment into its run on the floor.
  PlayerScript* Running() {
    Load(2, true);
    Start();
    Run(0.5f);
    PlayerScript* lead = Lead();
    EXPECT_TRUE(lead && lead->grounded);
    return lead;
  }
  /// A solid box on the course's floor layer, centred at `at`.
  GameObject* Box(Vec3 at, Vec3 size) {
    GameObject* o = engine.CreateObject("TestBox");
    o->layer = LayerMask::NameToLayer("Ground");
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->size = size;
    return o;
  }
};

TEST_F(RunnerMoves, InTheOpenAirTheRunnerLosesItsSidewaysSpeed) {
  PlayerScript* lead = Running();
  Vec3 p = lead->transform().position();
  lead->transform().SetPosition(Vec3(p.x, 3, p.z));
  lead->body()->SetVelocity(Vec3(5, 0, 0));
  Run(0.2f);
  ASSERT_FALSE(lead->grounded || lead->onLeftWall || lead->onRightWall || lead->onFrontWall) << "still in the air";
  EXPECT_NEAR(lead->body()->velocity().x, 0.0f, 1e-3f);
  EXPECT_NEAR(lead->transform().position().x, p.x, 0.1f) << "it did not drift sideways";
}

TEST_F(RunnerMoves, TheLandingPuffPlaysOncePerLanding) {
  PlayerScript* lead = Running();
  ParticleSystem* puff = lead->landPuff.Get();
  ASSERT_NE(puff, nullptr);
  int starts = 0;
  bool wasPlaying = puff->isPlaying();
  float last = puff->time();
  // Counts each (re)start of the puff, frame by frame, until `seconds` pass or `until` holds.
  auto watch = [&](float seconds, auto until) {
    RunUntil(
        [&] {
          if (puff->isPlaying() && (!wasPlaying || puff->time() < last)) ++starts;
          wasPlaying = puff->isPlaying();
          last = puff->time();
          return until();
        },
        seconds);
  };
  auto never = [] { return false; };
  watch(1.0f, never);
  EXPECT_EQ(starts, 0) << "a second on the ground after the landing: no new puff";
  lead->StartCoroutine(lead->Jump());
  watch(0.5f, never);
  ASSERT_FALSE(lead->grounded) << "in the air";
  EXPECT_EQ(starts, 0);
  watch(3.0f, [&] { return lead->grounded; });
  ASSERT_TRUE(lead->grounded) << "landed";
  watch(1.0f, never);
  EXPECT_EQ(starts, 1) << "one puff for the landing, however long it stays down";
}

struct WallAheadCase {
  const char* label;
  float gap;      // from the runner to the wall's face
  bool airborne;  // the runner is lifted off the floor first
  bool jumps;
  friend void PrintTo(const WallAheadCase& c, std::ostream* os) { *os << c.label; }
};

class WallAhead : public RunnerMoves, public ::testing::WithParamInterface<WallAheadCase> {};

TEST_P(WallAhead, AGroundedRunnerJumpsAtAWallTwoUnitsAhead) {
  const WallAheadCase& c = GetParam();
  PlayerScript* lead = Running();
  lead->canMoveForward = false;  // holds the gap
  const Vec3 p = lead->transform().position();
  // Low and wide, so only the feet's ray ahead can reach it.
  Box(Vec3(p.x, c.airborne ? 1.8f : 0.15f, p.z + c.gap + 0.5f), Vec3(6, 0.3f, 1));
  if (c.airborne) {
    lead->transform().SetPosition(Vec3(p.x, 1.7f, p.z));
    lead->body()->SetVelocity(Vec3(0));
  }
  Run(0.1f);
  EXPECT_EQ(lead->body()->velocity().y > 2, c.jumps) << c.label << " vy " << lead->body()->velocity().y;
}

INSTANTIATE_TEST_SUITE_P(Cases, WallAhead,
                         ::testing::Values(WallAheadCase{"within_two", 1.6f, false, true},
                                           WallAheadCase{"beyond_two", 2.4f, false, false},
                                           WallAheadCase{"in_the_air", 1.6f, true, false}),
                         [](const auto& p) { return std::string(p.param.label); });

struct SlideCase {
  const char* label;
  bool slid;
  bool lifted;  // off the floor while the slide flag is up
  bool jumps;
  friend void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.label; }
};

class SlideEnd : public RunnerMoves, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideEnd, ASlideThatEndsInTheAirMakesTheRunnerJump) {
  const SlideCase& c = GetParam();
  PlayerScript* lead = Running();
  if (c.slid) lead->StartCoroutine(lead->PerformSlide());
  Run(0.1f);
  EXPECT_LT(lead->body()->velocity().y, 1.0f) << "no jump while the slide is on the ground";
  if (c.lifted) {
    const Vec3 p = lead->transform().position();
    lead->transform().SetPosition(Vec3(p.x, 1.5f, p.z));
    lead->body()->SetVelocity(Vec3(0));
  }
  Run(0.05f);
  EXPECT_EQ(lead->body()->velocity().y > 2, c.jumps) << c.label << " vy " << lead->body()->velocity().y;
  EXPECT_FALSE(lead->PlayerSlided && c.lifted) << "the jump ends the slide";
}

INSTANTIATE_TEST_SUITE_P(Cases, SlideEnd,
                         ::testing::Values(SlideCase{"slid_then_in_the_air", true, true, true},
                                           SlideCase{"in_the_air_without_a_slide", false, true, false},
                                           SlideCase{"slid_on_the_ground", true, false, false}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(RunnerMoves, AfterAnObstacleJumpAFollowerClosesUpOnItsSlot) {
  PlayerScript* lead = Running();
  PlayerScript* follower = nullptr;
  RunUntil(
      [&] {
        for (const auto& r : gm->player)
          if (r && r.Get() != lead && !r->PlayerDied && !r->MoveToTargetPos) follower = r.Get();
        return follower != nullptr;
      },
      6);
  ASSERT_NE(follower, nullptr) << "an idle runner joined and took its slot";
  Run(0.3f);
  // Knocked half a unit off its slot, toward the middle.
  const float dx = follower->xDiff > 0 ? -0.5f : 0.5f;
  follower->transform().Translate(Vec3(dx, 0, 0), true);
  lead->StartCoroutine(lead->JumpOverObstacles());
  follower->StartCoroutine(follower->JumpOverObstacles());
  Run(0.25f);
  EXPECT_FALSE(follower->ResetPlayerPos) << "not before the jump's 0.3 s";
  Run(0.15f);
  EXPECT_FALSE(lead->ResetPlayerPos) << "the lead has no slot";
  RunUntil([&] { return !follower->ResetPlayerPos; }, 1.5f);
  const Vec3 lp = lead->transform().localPosition, fp = follower->transform().localPosition;
  EXPECT_NEAR(fp.x, lp.x + follower->xDiff, 0.02f) << "back in its column";
  EXPECT_NEAR(fp.z, lp.z - follower->zDiff * float(follower->PlayerRow), 0.15f) << "and its row";
}

}  // namespace
}  // namespace fr::test
