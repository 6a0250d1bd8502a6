// The end giant on the game scene: the fight at the finish of an attack level, decided by the
// health bar, and the close-range combo that plays once.
#include <vector>

#include "RivalScenario.h"
#include "level/GiantEndPlayerHealthHandler.h"
#include "platform/anim/Animator.h"

namespace fr::test {
namespace {

struct FightCase {
  const char* label;
  int collected;               // C
  int target;                  // T
  int followers;               // crowd runners behind the lead
  std::vector<float> strikes;  // health at each strike
  bool completes;
};

class EndFight : public RivalScenario, public ::testing::WithParamInterface<FightCase> {};

TEST_P(EndFight, GiantStrikesAtEachHealthStepAndTheBarDecidesTheLevel) {
  const FightCase& c = GetParam();
  LoadAs(24, LevelType::EnemyAttack, c.target);
  GiantPlayerScript* giant = Giant();
  ASSERT_NE(giant, nullptr);
  ASSERT_GE(giant->AttackPoints.size(), 19u);
  // The crowd: the first `followers` idle runners join at the start (their attach volumes
  // spent, as after a join on the course); the rest are not on this course.
  for (int i = 0; i < 8; ++i) {
    GameObject* idle = Course("Runners/Idle_" + std::to_string(i));
    ASSERT_NE(idle, nullptr);
    if (i >= c.followers) {
      idle->SetActive(false);
      continue;
    }
    idle->transform().Find("AttachVolume")->gameObject().SetActive(false);
  }
  Start();
  for (int i = 0; i < c.followers; ++i) {
    auto* idle = Course("Runners/Idle_" + std::to_string(i))->GetComponent<PlayerScript>();
    gm->StartCoroutine(gm->JoinPlayer(Ref<PlayerScript>(idle), 0));
  }
  gm->PlayersCollectedCount = c.collected;
  ASSERT_TRUE(RunUntil([&] { return gm->gameEnded; }, 10) < 10) << "the lead reached the finish";
  ASSERT_EQ(gm->PlayersCollectedCount, c.collected);
  int alive = 0;
  for (const auto& r : gm->player) alive += r && !r->PlayerDied;
  ASSERT_EQ(alive, c.followers + 1) << "the whole crowd reached the giant";

  // The attack walk: crowd entry i walks to the giant's attack point i and attacks there; the
  // first strike waits for it.
  GiantEndPlayerHealthHandler* bar = GiantEndPlayerHealthHandler::Instance.Get();
  ASSERT_NE(bar, nullptr);
  RunUntil(
      [&] {
        for (const auto& r : gm->player)
          if (r && r->MoveToGiantPlayerTargetPos) return false;
        return true;
      },
      3);
  EXPECT_EQ(bar->StrikeCount, 0);
  for (size_t i = 0; i < gm->player.size(); ++i) {
    PlayerScript* r = gm->player[i].Get();
    EXPECT_LT(glm::distance(r->transform().position(), giant->AttackPoints[i]->transform().position()), 0.01f)
        << "entry " << i;
    EXPECT_TRUE(r->anim()->GetBool("Attack")) << "entry " << i;
  }
  EXPECT_EQ(giant->TargetPlayerToKill.Get(), gm->player.back().Get()) << "the giant takes on the back of the crowd";

  std::vector<float> strikes;
  std::vector<int> struck;  // the crowd entry each strike blew away
  int aimed = -1;           // the entry the giant aimed at going into the frame
  RunUntil(
      [&] {
        while (int(strikes.size()) < bar->StrikeCount) {
          strikes.push_back(bar->Health);
          struck.push_back(aimed);
          EXPECT_TRUE(aimed >= 0 && gm->player[size_t(aimed)]->PlayerDied) << c.label << " strike " << strikes.size();
        }
        aimed = -1;
        for (size_t i = 0; i < gm->player.size(); ++i)
          if (gm->player[i].Get() == giant->TargetPlayerToKill.Get()) aimed = int(i);
        return CompleteOpen() || FailOpen();
      },
      15);
  ASSERT_EQ(strikes.size(), c.strikes.size()) << c.label;
  for (size_t i = 0; i < strikes.size(); ++i)
    EXPECT_NEAR(strikes[i], c.strikes[i], 0.004f) << c.label << " strike " << i;
  // From the back of the crowd towards the lead; the lead, entry 0, only when no one is left.
  std::vector<int> backToFront;
  for (int i = 0; i < int(c.strikes.size()); ++i) backToFront.push_back(c.followers - i);
  EXPECT_EQ(struck, backToFront) << c.label;
  EXPECT_EQ(CompleteOpen(), c.completes) << c.label;
  EXPECT_EQ(FailOpen(), !c.completes) << c.label;

  Run(5);  // everything the end set in motion has happened
  EXPECT_EQ(bar->StrikeCount, int(c.strikes.size())) << "no strike after the decision";
  EXPECT_EQ(LevelFailHandler::Instance->IsOpen, !c.completes);
  EXPECT_EQ(LevelCompleteHandler::Instance->IsOpen, c.completes);
  int standing = 0;
  for (const auto& r : gm->player) standing += r && !r->PlayerDied;
  if (c.completes) {
    EXPECT_EQ(standing, c.followers + 1 - int(c.strikes.size())) << "one runner fell per strike";
    EXPECT_TRUE(giant->PlayerDied);
    EXPECT_FALSE(giant->gameObject().activeSelf()) << "the giant gave way to its blast";
    giant->ChangeAnimation();
    EXPECT_EQ(giant->AnimationIndex, 7) << "a beaten giant's cycle stays put";
  } else {
    EXPECT_EQ(standing, 0) << "the survivors were blown up";
    EXPECT_FALSE(giant->PlayerDied);
    EXPECT_TRUE(giant->gameObject().activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EndFight,
                         ::testing::Values(FightCase{"target_met", 8, 8, 8, {0.75f, 0.5f, 0.25f, 0.0f}, true},
                                           FightCase{
                                               "short_of_target", 3, 12, 5, {0.9375f, 0.875f, 0.8125f, 0.75f}, false},
                                           FightCase{"nobody_collected", 0, 5, 0, {1.0f}, false}),
                         [](const auto& p) { return std::string(p.param.label); });

class GiantCombo : public RivalScenario {};

TEST_F(GiantCombo, PlaysOnceWhenTheLeadFirstComesNear) {
  LoadAs(27, LevelType::Normal, 0);
  GiantPlayerScript* giant = Giant();
  ASSERT_NE(giant, nullptr);
  Animator* anim = giant->anim();
  ASSERT_NE(anim, nullptr);
  Start();
  int combos = 0, comboStates = 0, cycleAfterCombo = 0;
  float distanceAtCombo = -1, distanceBefore = -1;
  int previous = giant->AnimationIndex;
  bool inCombo = false;
  RunUntil(
      [&] {
        if (giant->AnimationIndex == 6 && previous != 6) {
          ++combos;
          distanceAtCombo = giant->Distance;
        }
        if (combos > 0 && previous == 6 && giant->AnimationIndex == 1) ++cycleAfterCombo;
        if (combos == 0) distanceBefore = giant->Distance;
        previous = giant->AnimationIndex;
        const bool nowCombo = anim->IsInState("Combo");
        comboStates += nowCombo && !inCombo;
        inCombo = nowCombo;
        return CompleteOpen() && Time::time > 14;
      },
      20);
  EXPECT_EQ(combos, 1);
  EXPECT_EQ(comboStates, 1) << "the combo clip played once";
  EXPECT_TRUE(giant->IsComboPlaying);
  EXPECT_LT(distanceAtCombo, 20.0f);
  EXPECT_GE(distanceBefore, 20.0f) << "the step before, the lead was not yet near";
  EXPECT_EQ(cycleAfterCombo, 1) << "after the combo the cycle starts again at 1";
  EXPECT_LT(Lead()->transform().position().z, 36.0f);
  EXPECT_LT(giant->Distance, 20.0f) << "the lead stayed near all along";
}

}  // namespace
}  // namespace fr::test
