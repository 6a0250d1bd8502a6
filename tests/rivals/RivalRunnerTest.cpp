// Rival racers on the game scene: put back at the checkpoint after a fall (a checkpoint without
// platforms leaves a rival's aim as it was), ranked at the finish,
// steering for their platform only in the air and within their sideways caps, and climbing on
// until their feet clear the wall; and the jump wait of each of the three runner controllers.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "RivalScenario.h"
#include "level/Checkpoint.h"
#include "level/LevelCompleteHandler.h"
#include "platform/content/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/ui/Text.h"

namespace fr::test {
namespace {

class RivalRunner : public RivalScenario {};

TEST_F(RivalRunner, FallBelowTheCourseReturnsTheRivalToItsCheckpointWithDefaultSpeeds) {
  LoadAs(21, LevelType::Race, 0);
  Enemy* rival = Rival("Rival");
  ASSERT_NE(rival, nullptr);
  GameObject* checkpoint = Course("Checkpoint");
  ASSERT_NE(checkpoint, nullptr);
  EXPECT_FALSE(rival->canMove) << "registered rivals wait for the start";
  EXPECT_FLOAT_EQ(rival->defaultForwardMoveSpeed, 5.5f) << "level 21 is in the rivals' fast set";

  // Only the rival runs (the crowd waits); a booster-like boost it will lose.
  rival->canMove = true;
  rival->forwardMoveSpeed += 3;
  rival->jumpStrength += 2;
  bool fell = false;
  RunUntil([&] { return rival->transform().position().y < -5; }, 10);
  ASSERT_LT(rival->transform().position().y, -5) << "the rival ran off the end of its strip";
  EXPECT_TRUE(rival->lastCheckpoint == checkpoint) << "the checkpoint it passed";
  EXPECT_TRUE(rival->nearestPlatform == Course("Course/Beyond")) << "and the platform it chose";
  RunUntil([&] { return (fell = rival->transform().position().y > -1); }, 3);
  ASSERT_TRUE(fell) << "the ground below the course put it back";
  const Vec3 back = rival->transform().position();
  const Vec3 cp = checkpoint->transform().position();
  EXPECT_NEAR(back.x, cp.x, 1e-3f);
  EXPECT_NEAR(back.z, cp.z, 0.25f) << "at most a step of running since";
  EXPECT_FLOAT_EQ(rival->forwardMoveSpeed, rival->defaultForwardMoveSpeed);
  EXPECT_FLOAT_EQ(rival->jumpStrength, rival->defaultJumpStrength);
  EXPECT_FALSE(rival->PlayerDied) << "a rival is never killed";

  // It lands on the strip and runs on.
  Run(0.5f);
  EXPECT_TRUE(rival->grounded);
  EXPECT_NEAR(rival->transform().position().y, 0.0f, 0.05f);
  EXPECT_GT(rival->transform().position().z, back.z + 2);
}

TEST_F(RivalRunner, ACheckpointWithoutPlatformsLeavesTheRivalsAimWhileTheCrowdKeepsTheLastPassed) {
  LoadAs(21, LevelType::Race, 0);
  Enemy* rival = Rival("Rival");
  PlayerScript* lead = Lead();
  ASSERT_TRUE(rival && lead);
  GameObject* first = Course("Checkpoint");
  GameObject* prefab = Resources::Load("Course/Checkpoint");
  ASSERT_TRUE(first && prefab);
  // Two more checkpoints down the strip, with no platforms to offer.
  std::vector<GameObject*> bare;
  for (float z : {12.0f, 16.0f}) {
    GameObject* c = engine.Instantiate(*prefab, Vec3(0, 0.02f, z), Quat(1, 0, 0, 0));
    ASSERT_TRUE(c->GetComponent<Checkpoint>()->correspondingPlatform.empty());
    bare.push_back(c);
  }
  Start();
  const std::pair<float, GameObject*> passed[] = {{10, first}, {14, bare[0]}, {18, bare[1]}};
  for (const auto& [z, checkpoint] : passed) {
    RunUntil([&] { return lead->transform().position().z > z && rival->transform().position().z > z; }, 5);
    ASSERT_GT(rival->transform().position().z, z) << "both ran past z " << z;
    EXPECT_TRUE(lead->lastCheckpoint == checkpoint) << "the crowd runner's last checkpoint, past z " << z;
    EXPECT_TRUE(checkpoint->GetComponent<Checkpoint>()->player.Get() == lead);
    EXPECT_TRUE(rival->lastCheckpoint == first) << "the rival keeps the checkpoint that had a platform";
    EXPECT_TRUE(rival->nearestPlatform == Course("Course/Beyond")) << "and the platform it chose there";
  }
}

TEST_F(RivalRunner, RivalSpeedFollowsTheLevelNumberWithoutTheCrowdsLevel12) {
  LoadAs(22, LevelType::Race, 0);
  GameObject* prefab = Resources::Load("Course/Rival");
  ASSERT_NE(prefab, nullptr);
  const std::pair<int, float> cases[] = {{8, 5.5f}, {12, 4.5f}, {13, 5.5f}, {15, 4.5f}, {16, 5.5f}, {40, 5.5f}};
  for (const auto& [level, speed] : cases) {
    // Inside a level the rival reads the level controller's level, not the store's.
    gm->CurrentLevel = level;
    StaticVariables::_iSelectedLevel = level == 12 ? 8 : 12;
    const size_t before = gm->enemies.size();
    auto* rival = engine.Instantiate(*prefab, Vec3(0, 0.02f, -20), Quat(1, 0, 0, 0))->GetComponent<Enemy>();
    engine.RunFrames(1, kFrame);
    EXPECT_EQ(rival->forwardMoveSpeed, speed) << "level " << level;
    EXPECT_EQ(rival->defaultForwardMoveSpeed, speed);
    EXPECT_EQ(gm->enemies.size(), before + 1) << "it registered";
    EXPECT_FALSE(rival->canMove) << "and waits for the start";
    EXPECT_TRUE(rival->playerBody) << "wearing a character model";
  }
}

struct RaceCase {
  int level;
  int rivalsAhead;
  int rank;
  bool completes;
};

class Race : public RivalScenario, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(Race, LeadCrossingBehindTheRivalsThatFinishedTakesTheNextRank) {
  const RaceCase& c = GetParam();
  LoadAs(c.level, LevelType::Race, 0);
  Start();
  RunUntil([&] { return CompleteOpen() || FailOpen(); }, 20);
  PlayerScript* lead = Lead();
  ASSERT_NE(lead, nullptr);
  DistanceMeter* meter = lead->GetComponent<DistanceMeter>();
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->positionInRace, c.rank);
  EXPECT_EQ(CompleteOpen(), c.completes);
  EXPECT_EQ(FailOpen(), !c.completes);
  if (c.completes) {
    EXPECT_EQ(LevelCompleteHandler::Instance->RacePosition, c.rank);
  }
  EXPECT_EQ(meter->playerPos->text, DistanceMeter::RankLabel(c.rank));

  // The rivals that crossed stand frozen past the line.
  ASSERT_EQ(int(gm->enemies.size()), c.rivalsAhead);
  for (const auto& r : gm->enemies) {
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->canMove);
    EXPECT_TRUE(r->body()->isKinematic);
    EXPECT_GT(r->transform().position().z, 43.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Race, ::testing::Values(RaceCase{22, 2, 3, true}, RaceCase{23, 3, 4, false}));

// Racers past the line keep the places they finished in: one that crossed at the edge of the
// line stands farther from the flag than a runner still coming up the middle, which ranks behind.
TEST_F(RivalRunner, RacersThatFinishedKeepTheirPlacesAheadOfOneNearerTheFlag) {
  LoadAs(22, LevelType::Race, 0);
  Course("Runners/Rival_1")->transform().SetPosition(Vec3(-2.4f, 0.02f, 22));
  Start();
  auto finished = [&] {
    for (const auto& r : gm->enemies)
      if (r && r->canMove) return false;
    return true;
  };
  RunUntil(finished, 15);
  ASSERT_TRUE(finished()) << "both rivals crossed the line";
  PlayerScript* lead = Lead();
  lead->canMoveForward = false;
  lead->transform().SetPosition(Vec3(0, 0.02f, 42));  // short of the line, nearer its middle
  engine.RunFrames(3, kFrame);
  DistanceMeter* meter = lead->GetComponent<DistanceMeter>();
  ASSERT_FALSE(gm->gameEnded);
  ASSERT_GT(Rival("Rival_1")->GetComponent<DistanceMeter>()->distance, meter->distance);
  EXPECT_EQ(meter->positionInRace, 3);
  EXPECT_EQ(Rival("Rival_1")->GetComponent<DistanceMeter>()->positionInRace, 1) << "it crossed first";
  EXPECT_EQ(Rival("Rival_2")->GetComponent<DistanceMeter>()->positionInRace, 2);
}

TEST(RankLabel, OrdinalsStopAtThirdThenTakeTh) {
  const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},  {4, "4th"},
                                               {12, "12th"}, {21, "21th"}, {22, "22th"}};
  for (const auto& [rank, label] : cases) EXPECT_EQ(DistanceMeter::RankLabel(rank), label) << rank;
}

TEST_F(RivalRunner, SteersForItsPlatformOnlyWhileAirborne) {
  LoadAs(25, LevelType::Race, 0);
  Enemy* rival = Rival("Rival");
  ASSERT_NE(rival, nullptr);
  rival->canMove = true;
  const float x0 = rival->transform().position().x;
  float groundDrift = 0, airMinVx = 0;
  bool leftEdge = false, landed = false;
  float xAtLanding = 0;
  float vxAtLanding = 0, maxGroundVxGrowth = 0;
  RunUntil(
      [&] {
        const Vec3 p = rival->transform().position();
        const float vx = rival->body()->velocity().x;
        if (!leftEdge) {
          if (rival->grounded && p.z < 13.5f) groundDrift = std::max(groundDrift, std::fabs(p.x - x0));
          leftEdge = p.y < -0.5f;
        } else if (!landed) {
          airMinVx = std::min(airMinVx, vx);
          if (rival->grounded && p.y < -3.5f) {
            landed = true;
            xAtLanding = p.x;
            vxAtLanding = std::fabs(vx);
          }
        } else {
          // On the ground no push adds to the sideways speed.
          maxGroundVxGrowth = std::max(maxGroundVxGrowth, std::fabs(vx) - vxAtLanding);
        }
        return landed && p.z > 30;
      },
      12);
  ASSERT_TRUE(leftEdge);
  ASSERT_TRUE(landed);
  EXPECT_LT(groundDrift, 1e-3f) << "no steering on the high strip, though the platform is off to the left";
  EXPECT_LT(xAtLanding, x0 - 0.5f) << "it steered left in the air";
  EXPECT_LT(airMinVx, -0.5f);
  EXPECT_GE(airMinVx, -8.5f) << "never much beyond the left cap";
  EXPECT_LT(maxGroundVxGrowth, 0.05f);
  EXPECT_FALSE(rival->canNavigate) << "landing ends the steering";
}

struct CapCase {
  const char* label;
  float platformX;  // sideways offset of the platform from the rival
  float cap;        // expected sideways speed it settles at; 0: no push at all
};

class SteeringCap : public RivalScenario, public ::testing::WithParamInterface<CapCase> {};

TEST_P(SteeringCap, SidewaysSpeedSettlesAtTheCapOfItsSide) {
  const CapCase& c = GetParam();
  LoadAs(26, LevelType::Race, 0);
  Enemy* rival = Rival("Rival");
  ASSERT_NE(rival, nullptr);
  GameObject* target = Course("Course/Target");
  ASSERT_NE(target, nullptr);
  target->transform().SetPosition(rival->transform().position() + Vec3(c.platformX, 0, 0));
  // Hanging in open air: airborne all along, no wall near.
  rival->canMove = true;
  rival->canMoveForward = false;
  rival->body()->useGravity = false;
  rival->smoothTranslation = 1;  // small pushes, so the speed sits close to its cap
  GameObject* model = rival->playerBody.Get();
  ASSERT_NE(model, nullptr);
  model->transform().SetLocalEulerAngles({0, 30, 0});

  float minVx = std::numeric_limits<float>::max(), maxVx = -minVx;
  for (int i = 0; i < 150; ++i) {
    engine.Frame(kFrame);
    const float vx = rival->body()->velocity().x;
    minVx = std::min(minVx, vx);
    maxVx = std::max(maxVx, vx);
  }
  ASSERT_TRUE(rival->canNavigate);
  const float vx = rival->body()->velocity().x;
  float lean = rival->playerBody->transform().localEulerAngles().y;
  if (lean > 180) lean -= 360;
  if (c.cap == 0) {
    EXPECT_EQ(minVx, 0.0f) << c.label;
    EXPECT_EQ(maxVx, 0.0f);
    EXPECT_NEAR(lean, 0.0f, 0.5f) << "leans back upright";
  } else if (c.platformX < 0) {
    EXPECT_NEAR(vx, -c.cap, 0.45f) << c.label;
    EXPECT_GE(minVx, -c.cap - 0.45f);
    EXPECT_NEAR(lean, -45.0f, 1.0f);
  } else {
    EXPECT_NEAR(vx, c.cap, 0.45f) << c.label;
    EXPECT_LE(maxVx, c.cap + 0.45f);
    EXPECT_NEAR(lean, 45.0f, 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SteeringCap,
                         ::testing::Values(CapCase{"left", -100, 8}, CapCase{"right", 100, 12},
                                           CapCase{"within_a_unit", 0.8f, 0}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(RivalRunner, WallJumpsLeanAwayFromTheWallForARivalAndTowardItForTheCrowd) {
  LoadAs(26, LevelType::Race, 0);
  Enemy* rival = Rival("Rival");
  PlayerScript* lead = Lead();
  ASSERT_TRUE(rival && lead);
  for (float side : {-1.0f, 1.0f}) {
    std::vector<GameObject*> walls;
    for (const Transform* t : {&rival->transform(), &lead->transform()}) {
      GameObject* wall = engine.CreateObject("SideWall");
      wall->layer = LayerMask::NameToLayer("Ground");
      wall->transform().SetPosition(t->position() + Vec3(0.35f * side, 0.5f, 0));
      wall->AddComponent<BoxCollider>()->size = Vec3(0.1f, 2, 1);
      walls.push_back(wall);
    }
    rival->CheckPlayerState();
    lead->CheckPlayerState();
    EXPECT_EQ(rival->onLeftWall, side < 0);
    EXPECT_EQ(rival->onRightWall, side > 0);
    EXPECT_EQ(lead->onLeftWall, side < 0);
    EXPECT_FLOAT_EQ(rival->forceDirection.x, -0.2f * side) << "away from the wall";
    EXPECT_FLOAT_EQ(lead->forceDirection.x, 0.2f * side) << "toward the wall";
    for (GameObject* w : walls) engine.DestroyImmediate(w);
  }
}

TEST_F(RivalRunner, RivalClimbsUntilItsFeetClearTheTopWhereTheCrowdRunnerStopsAtItsHead) {
  LoadAs(29, LevelType::Race, 0);
  Enemy* rival = Rival("Rival");
  PlayerScript* lead = Lead();
  ASSERT_TRUE(rival && lead);
  Start();
  // The height each runner had when its climb ended, before the lift over the top.
  float rivalEnd = -1, leadEnd = -1;
  bool rivalWasClimbing = false, leadWasClimbing = false;
  RunUntil(
      [&] {
        if (rivalWasClimbing && rival->canClimb && rivalEnd < 0) rivalEnd = rival->transform().position().y - 0.5f;
        if (leadWasClimbing && lead->canClimb && leadEnd < 0) leadEnd = lead->transform().position().y - 0.5f;
        rivalWasClimbing = !rival->canClimb;
        leadWasClimbing = !lead->canClimb;
        return rivalEnd >= 0 && leadEnd >= 0 && rival->transform().position().z > 14;
      },
      10);
  ASSERT_GE(rivalEnd, 0) << "the rival climbed";
  ASSERT_GE(leadEnd, 0) << "the crowd runner climbed";
  // The wall is 3 high; the low ray origin sits 0.1 above the feet, the high one 0.85. The
  // climb ends in the frame after its ray clears, a step or two of lifting later.
  EXPECT_GE(rivalEnd, 3.0f - 0.1f - 0.02f);
  EXPECT_LE(rivalEnd, 3.0f - 0.1f + 0.2f);
  EXPECT_GE(leadEnd, 3.0f - 0.85f - 0.02f);
  EXPECT_LE(leadEnd, 3.0f - 0.85f + 0.2f);
  RunUntil([&] { return rival->grounded && lead->grounded; }, 2);
  EXPECT_GT(rival->transform().position().y, 2.9f) << "both end up on top";
  EXPECT_GT(lead->transform().position().y, 2.9f);
}

// The jump the three controllers share: its gate closes at once, the booster's raised strength
// is spent on it, and the gate opens again after each controller's own wait.
enum class Who { Crowd, Rival, Giant };
struct JumpCase {
  const char* label;
  int level;
  Who who;
  float wait;  // seconds until the runner may jump again
};

class JumpWait : public RivalScenario, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpWait, TheGateOpensAfterTheControllersWaitAndTheBoostIsSpent) {
  const JumpCase& c = GetParam();
  LoadAs(c.level, c.who == Who::Giant ? LevelType::EnemyAttack : LevelType::Race, 1);
  Runner* r = c.who == Who::Crowd   ? static_cast<Runner*>(Lead())
              : c.who == Who::Rival ? static_cast<Runner*>(Rival("Rival"))
                                    : static_cast<Runner*>(Giant());
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(r->canJump);
  r->jumpStrength = r->defaultJumpStrength + 3;
  r->StartCoroutine(r->Jump());
  EXPECT_FALSE(r->canJump) << "the gate closes as the jump starts";
  Run(c.wait - 0.05f);
  EXPECT_FALSE(r->canJump) << "still within the wait";
  EXPECT_FLOAT_EQ(r->jumpStrength, r->defaultJumpStrength + 3);
  Run(0.1f);
  EXPECT_TRUE(r->canJump) << "the wait is over";
  EXPECT_FLOAT_EQ(r->jumpStrength, r->defaultJumpStrength) << "the raised strength acted on one jump only";
}

INSTANTIATE_TEST_SUITE_P(Cases, JumpWait,
                         ::testing::Values(JumpCase{"crowd_runner", 21, Who::Crowd, 0.1f},
                                           JumpCase{"rival", 21, Who::Rival, 0.2f},
                                           JumpCase{"giant", 27, Who::Giant, 0.1f}),
                         [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace fr::test
