// The two volumes an idle runner carries, met by the crowd on the idle-rows course (three rows of
// three idle runners at z 16, 26 and 36): the approach volume 9 units ahead sends the runner
// towards the crowd, the attach volume on the runner joins it to the crowd once.
#include <set>
#include <string>

#include "CourseScenario.h"

namespace fr::test {
namespace {

TEST_F(CourseScenario, EachIdleRunnerJoinsOnceAndItsAttachVolumeSwitchesOff) {
  Load(2, true);
  Start();
  PlayerScript* lead = Lead();
  std::set<PlayerScript*> joined;
  RunUntil(
      [&] {
        for (const auto& r : gm->player)
          if (r && r.Get() != lead) joined.insert(r.Get());
        return lead->transform().position().z > 42;
      },
      12);
  ASSERT_GT(lead->transform().position().z, 42) << "the lead ran past every row";
  Run(0.5f);  // the last joins' pop-up
  EXPECT_GE(joined.size(), 3u) << "the middle line takes runners from the rows";
  EXPECT_EQ(gm->PlayersCollectedCount, int(joined.size()))
      << "one count per runner: a volume that kept firing counts every crowd runner that touches it";
  for (PlayerScript* r : joined)
    EXPECT_FALSE(r->transform().Find("AttachVolume")->gameObject().activeSelf()) << r->gameObject().name;
}

struct ApproachCase {
  const char* label;
  float volumeX;  // where the second row's right runner's approach volume is put (it is 6 wide)
  bool comes;     // the runner sets off towards the crowd before the crowd reaches it
  friend void PrintTo(const ApproachCase& c, std::ostream* os) { *os << c.label; }
};

class ApproachVolume : public CourseScenario, public ::testing::WithParamInterface<ApproachCase> {};

TEST_P(ApproachVolume, SendsTheIdleRunnerOnlyWhenTheLeadEntersIt) {
  const ApproachCase& c = GetParam();
  Load(2, true);
  PlayerScript* idle = Runner("Idle_5");
  ASSERT_TRUE(idle && idle->PlayerDied);
  Transform& volume = *idle->transform().Find("ApproachVolume");
  Vec3 at = volume.position();
  at.x = c.volumeX;
  volume.SetPosition(at);
  const float idleZ = idle->transform().position().z;
  Start();
  // A follower on each side of the lead: the first row's outer runners join at the start.
  for (const char* name : {"Idle_0", "Idle_2"}) {
    Runner(name)->transform().Find("AttachVolume")->gameObject().SetActive(false);
    gm->StartCoroutine(gm->JoinPlayer(Ref<PlayerScript>(Runner(name)), 0));
  }
  PlayerScript* lead = Lead();
  PlayerScript* right = Runner("Idle_2");
  RunUntil([&] { return lead->transform().position().z > idleZ - 5; }, 8);
  ASSERT_GT(lead->transform().position().z, idleZ - 5);
  ASSERT_FALSE(right->PlayerDied);
  ASSERT_GT(right->transform().position().x, 0.3f) << "the right follower runs through the volume's span";
  EXPECT_EQ(idle->MoveTowardsPlayer, c.comes);
  if (c.comes)
    EXPECT_LT(idle->transform().position().z, idleZ - 1);
  else
    EXPECT_NEAR(idle->transform().position().z, idleZ, 0.01f) << "a follower's touch leaves it standing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApproachVolume,
    ::testing::Values(ApproachCase{"across_the_lead", 0, true},
                      // from x 0.3 to the right: the lead (x 0, 0.25 wide) misses it, its right follower runs through
                      ApproachCase{"beside_the_lead_followers_only", 3.3f, false}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace fr::test
