// The crowd triggers on the real game scene: the blast volume of an enemy-coloured runner, the
// kill volume, killing bodies and the rolling ball; and, on the game's own levels, the spike
// strip and the sweeper and slider as the crowd meets them.
#include <string>
#include <vector>

#include "CourseScenario.h"
#include "platform/physics/Rigidbody.h"
#include "runners/PlayerDieTrigger.h"
#include "runners/RollingBallHandler.h"

namespace fr::test {
namespace {

// One touch of the enemy-coloured runner: its lane, who must die of it, who must live, and the
// expected vibrations.
struct BlastCase {
  const char* label;
  float enemyX;  // the enemy-coloured runner's lane
  std::vector<std::string> blown;
  std::vector<std::string> spared;
  int vibrations;
  friend void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.label; }
};

class EnemyBlast : public CourseScenario, public ::testing::WithParamInterface<BlastCase> {};

// Moves the enemy-coloured runner into a lane and waits for its blast volume to switch off, which
// marks the first touch. The crowd's losses are checked two frames later, the enemy's own end
// about two seconds later.
TEST_P(EnemyBlast, TouchCostsTheFollowerOrTheWholeCrowdAndTheEnemyBlowsUpTwoSecondsLater) {
  const BlastCase& c = GetParam();
  Load(16, true);
  PlayerScript* enemy = Runner("Enemy");
  // The enemy counts as dead from the start, so PlayerDied says nothing about its blowing up; the
  // test watches for its removal instead.
  ASSERT_TRUE(enemy && enemy->IsEnemyPlayer && enemy->PlayerDied);
  Vec3 at = enemy->transform().position();
  at.x = c.enemyX;
  enemy->transform().SetPosition(at);
  // Held because the enemy is destroyed before the test ends; the Ref turns false then, and the
  // raw pointer must not be read after that.
  Ref<GameObject> enemyRef(&enemy->gameObject());
  GameObject* volume = Piece("Runners/Enemy/BlastVolume");
  Start();
  RunUntil([&] { return !volume->activeSelf(); }, 5);
  ASSERT_FALSE(volume->activeSelf()) << "a crowd runner touched it";
  const float touched = Time::time;
  engine.RunFrames(2, kFrame);
  for (const auto& name : c.blown) EXPECT_TRUE(Runner(name)->PlayerDied) << name;
  for (const auto& name : c.spared) EXPECT_FALSE(Runner(name)->PlayerDied) << name;
  EXPECT_EQ(haptics->vibrateCount(), c.vibrations);
  EXPECT_FALSE(gm->player.empty());
  for (const auto& r : gm->player) EXPECT_NE(r.Get(), enemy) << "an enemy-coloured runner never joins";

  RunUntil([&] { return !enemyRef; }, 4);
  EXPECT_FALSE(enemyRef);
  // The two delays add up, 2 + 0.2 = 2.2 s from the touch, with three frames of margin.
  EXPECT_NEAR(Time::time - touched, 2.2f, 3 * kFrame) << "blown up after 2 s, removed 0.2 s later";
}

// Both cases expect one vibration, even when the lead is lost. This differs from bombs and killing
// bodies, where the lead's loss gives none.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyBlast,
                         ::testing::Values(BlastCase{"follower", 2, {"Right"}, {"Player", "Left"}, 1},
                                           BlastCase{"lead", 0, {"Player", "Right", "Left"}, {}, 1}),
                         [](const auto& p) { return std::string(p.param.label); });

// This death differs from a blast: the runners stop where they are, keep their bodies' constraints
// and stay in the crowd list, and the level is lost sooner, about 2.1 s after the lead is caught.
TEST_F(CourseScenario, KillVolumeStopsRunnersDeadWithoutBlastOrRemovalAndLosesTheLevelWithTheLead) {
  Load(16, true);
  // Removes the enemy-coloured runner, so the kill volume alone can cause the deaths below.
  Piece("Runners/Enemy")->SetActive(false);
  Start();
  PlayerScript* lead = Lead();
  RunUntil([&] { return lead->PlayerDied; }, 10);
  const float caught = Time::time;
  engine.RunFrames(2, kFrame);
  for (const char* name : {"Player", "Right", "Left"}) {
    PlayerScript* r = Runner(name);
    EXPECT_TRUE(r->PlayerDied && !r->canMove) << name;
    // The knock-away crate's body ends with its constraints cleared; a runner still holding
    // FreezeRotation was stopped and not thrown.
    EXPECT_EQ(r->body()->constraints, RigidbodyConstraints::FreezeRotation) << name << " was not blown away";
  }
  const float stoppedAt = lead->transform().position().z;
  // Long enough for two checks at once: the lead must not have moved by the end, and the fail
  // page, due after 2.1 s, must be open.
  Run(3);
  EXPECT_NEAR(lead->transform().position().z, stoppedAt, 0.05f);
  EXPECT_EQ(gm->player[0].Get(), lead) << "it keeps its place in the crowd";
  ASSERT_TRUE(FailOpen()) << "a lead stopped dead loses the level";
  EXPECT_NEAR(LevelFailHandler::Instance->OpenedAt - caught, 2.1f, 3 * kFrame);
}

// Two followers reach the same block one after the other. The block must go on killing after the
// first hit, and each death vibrates once, making 2.
TEST_F(CourseScenario, KillingBodyBlowsAwayEveryFollowerThatHitsItOneByOne) {
  Load(17, true);
  Piece("Course/RollingBall")->SetActive(false);
  Start();
  PlayerScript* first = Runner("Right1");
  PlayerScript* second = Runner("Right2");
  RunUntil([&] { return first->PlayerDied; }, 5);
  ASSERT_TRUE(first->PlayerDied);
  EXPECT_FALSE(second->PlayerDied) << "one at a time";
  EXPECT_TRUE(PlayedWithin(3, 0.05f));
  RunUntil([&] { return second->PlayerDied; }, 3);
  EXPECT_TRUE(second->PlayerDied);
  EXPECT_FALSE(Lead()->PlayerDied);
  EXPECT_EQ(haptics->vibrateCount(), 2);
}

TEST_F(CourseScenario, RollingBallReleasedByTheCrowdRollsBackAndBlowsAwayTheLeadsCrowd) {
  Load(17, true);
  // Leaves the ball as the one thing on the course that can kill the crowd here.
  Piece("Course/KillBlock")->SetActive(false);
  auto* ball = In<RollingBallHandler>("Course/RollingBall/Ball");
  ASSERT_TRUE(ball && !ball->canMove);
  const float ballZ = ball->transform().position().z;
  Start();
  Run(1.0f);
  // The crowd has been running for a second by now, so an unmoved ball shows that it waits for its
  // release volume and not for the start.
  EXPECT_FLOAT_EQ(ball->transform().position().z, ballZ) << "waits for the crowd";
  PlayerScript* lead = Lead();
  RunUntil([&] { return ball->canMove; }, 5);
  ASSERT_TRUE(ball->canMove);
  EXPECT_FALSE(Piece("Course/RollingBall/Release")->activeSelf());
  Run(0.5f);
  // The ball rolls toward the crowd, against the running direction, so its z falls: half a second
  // takes off half of MoveSpeed.
  EXPECT_NEAR(ball->transform().position().z, ballZ - 0.5f * ball->MoveSpeed, 0.1f);
  RunUntil([&] { return lead->PlayerDied; }, 5);
  engine.RunFrames(2, kFrame);
  for (const char* name : {"Player", "Right1", "Right2"}) EXPECT_TRUE(Runner(name)->PlayerDied) << name;
  EXPECT_EQ(haptics->vibrateCount(), 0) << "the lead's hit does not vibrate";
}

// --- on the game's levels ---------------------------------------------------------------------

struct SpikeCase {
  const char* label;
  bool jump;  // the player swipes up just before the strip
  friend void PrintTo(const SpikeCase& c, std::ostream* os) { *os << c.label; }
};

class SpikeStrip : public CourseScenario, public ::testing::WithParamInterface<SpikeCase> {};

// Runs the level's own strip twice, once straight into it and once with a swipe just before it.
// The lead is placed 4 units short to skip the rest of the level.
TEST_P(SpikeStrip, OnLevel8StopsTheLeadDeadUnlessItJumpsTheStrip) {
  const SpikeCase& c = GetParam();
  Load(8, false);
  GameObject* strip = FirstPiece("SpikeStrip");
  ASSERT_NE(strip, nullptr) << "level 8 has a spike strip";
  auto* kill = In<PlayerDieTrigger>("Course/" + strip->name + "/Volume");
  ASSERT_NE(kill, nullptr);
  const float z = strip->transform().position().z;
  Start();
  PlayerScript* lead = Lead();
  PutLead(0, z - 4);
  if (c.jump) {
    // Lets the lead cover 0.7 units first. The press then lasts 0.1 s and the release 300 higher
    // up is the upward swipe, so the jump begins close to the strip without starting on it.
    RunUntil([&] { return lead->transform().position().z > z - 3.3f; }, 2);  // the lead jumps on the release
    Pointer().PressPointer({540, 700});
    Run(0.1f);
    Pointer().ReleasePointer({540, 1000});
  }
  // Ends on whichever comes first, death or 3 units beyond the strip, so that both cases share the
  // wait.
  RunUntil([&] { return lead->PlayerDied || lead->transform().position().z > z + 3; }, 3);
  if (!c.jump) {
    const float caught = Time::time;
    ASSERT_TRUE(lead->PlayerDied);
    EXPECT_EQ(kill->player.Get(), lead);
    EXPECT_FALSE(lead->canMove);
    EXPECT_EQ(lead->body()->constraints, RigidbodyConstraints::FreezeRotation) << "not blown away";
    const float stoppedAt = lead->transform().position().z;
    EXPECT_NEAR(stoppedAt, z, 1.0f) << "stopped on the strip";
    RunUntil([&] { return FailOpen(); }, 4);
    ASSERT_TRUE(FailOpen());
    EXPECT_NEAR(LevelFailHandler::Instance->OpenedAt - caught, 2.1f, 3 * kFrame);
    EXPECT_NEAR(lead->transform().position().z, stoppedAt, 0.05f);
  } else {
    EXPECT_FALSE(lead->PlayerDied) << "jumped clear";
    // Not just alive: the volume never recorded a runner, so the lead passed over it rather than
    // surviving a touch.
    EXPECT_EQ(kill->player.Get(), nullptr);
    EXPECT_GT(lead->transform().position().z, z + 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpikeStrip, ::testing::Values(SpikeCase{"run_in", false}, SpikeCase{"jumped", true}),
                         [](const auto& p) { return std::string(p.param.label); });

struct MovingBodyCase {
  const char* label;
  int level;
  const char* prefab;  // the piece on the level
  const char* body;    // its moving killing body
  // Chosen so that the body's path crosses the waiting lead: 0.8 to the right of the sweeper's
  // root, 0.9 to the left of the slider's.
  float dx;            // where the lead waits, sideways from the piece's root
  friend void PrintTo(const MovingBodyCase& c, std::ostream* os) { *os << c.label; }
};

class MovingKillers : public CourseScenario, public ::testing::WithParamInterface<MovingBodyCase> {};

// Parks the lead beside the piece and waits for the body to come to it, which shows that the body
// moves by itself and kills on contact.
TEST_P(MovingKillers, OnTheLevelTheMovingBodyComesRoundAndBlowsAwayTheLeadWaitingInItsPath) {
  const MovingBodyCase& c = GetParam();
  Load(c.level, false);
  GameObject* piece = FirstPiece(c.prefab);
  ASSERT_NE(piece, nullptr) << "level " << c.level << " has a " << c.prefab;
  GameObject* body = Piece("Course/" + piece->name + "/" + c.body);
  ASSERT_NE(body, nullptr);
  const Vec3 root = piece->transform().position();
  Start();
  PlayerScript* lead = Lead();
  const Vec3 bodyAt = body->transform().position();
  // Position and rotation are both kept, because a body may turn in place or shift; a change in
  // either one counts as movement.
  const Quat bodyTurn = body->transform().rotation();
  PutLead(root.x + c.dx, root.z);
  RunUntil(
      [&] {
        // Set again on every check, not once, so that nothing can send the lead running out of the
        // body's path during the wait.
        lead->canMoveForward = false;  // waits where the body passes
        return lead->PlayerDied;
      },
      5);
  ASSERT_TRUE(lead->PlayerDied) << "the body reached the lead";
  EXPECT_TRUE(bodyAt != body->transform().position() || bodyTurn != body->transform().rotation()) << "it moved";
  EXPECT_TRUE(PlayedWithin(3, 0.05f));
  EXPECT_EQ(haptics->vibrateCount(), 0) << "the lead's hit does not vibrate";
  RunUntil([&] { return FailOpen(); }, 6);
  EXPECT_TRUE(FailOpen());
}

INSTANTIATE_TEST_SUITE_P(Cases, MovingKillers,
                         ::testing::Values(MovingBodyCase{"sweeper_level_17", 17, "Sweeper", "Arm", 0.8f},
                                           MovingBodyCase{"slider_level_30", 30, "Slider", "Block", -0.9f}),
                         [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace fr::test
