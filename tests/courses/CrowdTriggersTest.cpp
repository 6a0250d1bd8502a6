// The crowd triggers on the real game scene: the blast volume of an enemy-coloured runner, the
// kill volume, killing bodies and the rolling ball.
#include <string>
#include <vector>

#include "CourseScenario.h"
#include "platform/physics/Rigidbody.h"
#include "runners/RollingBallHandler.h"

namespace fr::test {
namespace {

struct BlastCase {
  const char* label;
  float enemyX;  // the enemy-coloured runner's lane
  std::vector<std::string> blown;
  std::vector<std::string> spared;
  int vibrations;
  friend void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.label; }
};

class EnemyBlast : public CourseScenario, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(EnemyBlast, TouchCostsTheFollowerOrTheWholeCrowdAndTheEnemyBlowsUpTwoSecondsLater) {
  const BlastCase& c = GetParam();
  Load(16, true);
  PlayerScript* enemy = Runner("Enemy");
  ASSERT_TRUE(enemy && enemy->IsEnemyPlayer && enemy->PlayerDied);
  Vec3 at = enemy->transform().position();
  at.x = c.enemyX;
  enemy->transform().SetPosition(at);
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
  EXPECT_NEAR(Time::time - touched, 2.2f, 3 * kFrame) << "blown up after 2 s, removed 0.2 s later";
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyBlast,
                         ::testing::Values(BlastCase{"follower", 2, {"Right"}, {"Player", "Left"}, 1},
                                           BlastCase{"lead", 0, {"Player", "Right", "Left"}, {}, 1}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(CourseScenario, KillVolumeStopsRunnersDeadWithoutBlastOrRemovalAndLosesTheLevelWithTheLead) {
  Load(16, true);
  Piece("Runners/Enemy")->SetActive(false);
  Start();
  PlayerScript* lead = Lead();
  RunUntil([&] { return lead->PlayerDied; }, 10);
  const float caught = Time::time;
  engine.RunFrames(2, kFrame);
  for (const char* name : {"Player", "Right", "Left"}) {
    PlayerScript* r = Runner(name);
    EXPECT_TRUE(r->PlayerDied && !r->canMove) << name;
    EXPECT_EQ(r->body()->constraints, RigidbodyConstraints::FreezeRotation) << name << " was not blown away";
  }
  const float stoppedAt = lead->transform().position().z;
  Run(3);
  EXPECT_NEAR(lead->transform().position().z, stoppedAt, 0.05f);
  EXPECT_EQ(gm->player[0].Get(), lead) << "it keeps its place in the crowd";
  ASSERT_TRUE(FailOpen()) << "a lead stopped dead loses the level";
  EXPECT_NEAR(LevelFailHandler::Instance->OpenedAt - caught, 2.1f, 3 * kFrame);
}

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
  Piece("Course/KillBlock")->SetActive(false);
  auto* ball = In<RollingBallHandler>("Course/RollingBall/Ball");
  ASSERT_TRUE(ball && !ball->canMove);
  const float ballZ = ball->transform().position().z;
  Start();
  Run(1.0f);
  EXPECT_FLOAT_EQ(ball->transform().position().z, ballZ) << "waits for the crowd";
  PlayerScript* lead = Lead();
  RunUntil([&] { return ball->canMove; }, 5);
  ASSERT_TRUE(ball->canMove);
  EXPECT_FALSE(Piece("Course/RollingBall/Release")->activeSelf());
  Run(0.5f);
  EXPECT_NEAR(ball->transform().position().z, ballZ - 0.5f * ball->MoveSpeed, 0.1f);
  RunUntil([&] { return lead->PlayerDied; }, 5);
  engine.RunFrames(2, kFrame);
  for (const char* name : {"Player", "Right1", "Right2"}) EXPECT_TRUE(Runner(name)->PlayerDied) << name;
  EXPECT_EQ(haptics->vibrateCount(), 0) << "the lead's hit does not vibrate";
}

}  // namespace
}  // namespace fr::test
