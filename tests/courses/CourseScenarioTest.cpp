// Course obstacles and pickups on the real game scene: boosters and move volumes for crowd
// runners and rivals, bombs, crates, coins, stars, coin groups and the side limits.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CourseScenario.h"
#include "platform/anim/Animator.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "runners/BombHandler.h"
#include "runners/Box_Blast_Handler.h"
#include "runners/Box_Destroy_Handler.h"
#include "runners/Enemy.h"
#include "runners/MovingTexture.h"
#include "runners/Obstacles.h"
#include "runners/RotateCoin.h"

namespace fr::test {
namespace {

using Type = Obstacles::ObstaclesTypes;

// --- obstacle volumes: crowd runners -----------------------------------------------------------

struct RunnerBoostCase {
  const char* label;
  Type type;
  // The cap is tested against the speed on arrival and does not clamp the result. With the default
  // of 4, a value of 3.9 brings the lead in at 7.9, which still earns the full 1.4 and ends at
  // 9.3, while 4 brings it in at 8 and earns nothing.
  float aboveDefault;  // forward speed over the default when the lead reaches the pad
  bool paused;         // the level controller's pause flag
  float dSpeed, dJump, dAnim;
  // For the booster types this is the jump strength after the boost: 7 + 2.5 = 9.5 for Booster and
  // LowBooster, 7 + 25.5 = 32.5 for SuperBooster, and plain 7 when the boost is withheld. JumpOver
  // and Vaultable take off at lower speeds, 5 and 3.
  float upSpeed;  // vertical speed the move gives right away (0: no impulse)
  friend void PrintTo(const RunnerBoostCase& c, std::ostream* os) { *os << c.label; }
};

class RunnerBoosts : public CourseScenario, public ::testing::WithParamInterface<RunnerBoostCase> {};

// Retypes the fixture's single pad, lets the lead run into it and compares the lead's values with
// a snapshot taken just before. The expectations are differences, so they hold whatever the
// starting animation speed or particle count is.
TEST_P(RunnerBoosts, LeadGetsTheTypesBoostEffectsAndMove) {
  const RunnerBoostCase& c = GetParam();
  Load(11, true);  // slow tuning: default speed 4, jump 7
  Obstacles* pad = In<Obstacles>("Course/Pad/Volume");
  ASSERT_NE(pad, nullptr);
  pad->obstaclesType = c.type;
  Start();
  PlayerScript* lead = Lead();
  ASSERT_NE(lead, nullptr);
  // Must come before the snapshot below, so that speed0 is the speed the lead brings to the pad
  // and dSpeed measures the pad's share alone.
  lead->forwardMoveSpeed = lead->defaultForwardMoveSpeed + c.aboveDefault;
  gm->gamePaused = c.paused;
  const float speed0 = lead->forwardMoveSpeed, jump0 = lead->jumpStrength, anim0 = lead->anim()->speed;
  const int cap0 = lead->speedEffect->maxParticles;
  const bool slideReady = lead->canSlide, vaultReady = lead->canVault;

  // Stops as soon as the pad has recorded the lead, because the jump boost is short-lived and
  // would be gone if the checks came later. RunUntil also returns when its time runs out, which is
  // why the condition is asserted again on the next line.
  RunUntil([&] { return pad->player.Get() == lead; }, 4);
  ASSERT_EQ(pad->player.Get(), lead) << "the lead ran into the pad";
  EXPECT_NEAR(lead->forwardMoveSpeed - speed0, c.dSpeed, 1e-4);
  EXPECT_NEAR(lead->jumpStrength - jump0, c.dJump, 1e-4);
  EXPECT_NEAR(lead->anim()->speed - anim0, c.dAnim, 1e-4);
  // The 50 extra particles, the playing speed lines and the single tick are expected in every
  // case, including the paused one and the one at the cap: those two withhold the boost, not the
  // effects.
  EXPECT_EQ(lead->speedEffect->maxParticles - cap0, 50);
  EXPECT_TRUE(lead->speedEffect->isPlaying()) << "the lead's speed lines play";
  EXPECT_EQ(haptics->tickCount(), 1);
  EXPECT_EQ(haptics->vibrateCount(), 0);
  const float vy = lead->body()->velocity().y;
  if (c.upSpeed > 0) {
    // The margin leaves room for the speed lost between the impulse and this check, yet is far
    // smaller than the 2.5 between a boosted take-off (9.5) and a plain one (7). A jump started
    // before the strength was raised would therefore fail here.
    EXPECT_NEAR(vy, c.upSpeed, 0.6f) << "the impulse used the boosted strength";
  } else {
    EXPECT_LT(std::abs(vy), 0.6f);
  }
  // GoUnder and Vaultable each use up their own move, so its ready flag must be down. For the
  // other types the flag must still equal what it was before the pad, not simply be true.
  EXPECT_EQ(lead->canSlide, c.type == Type::GoUnder ? false : slideReady);
  EXPECT_EQ(lead->canVault, c.type == Type::Vaultable ? false : vaultReady);
  // The trail depends on the speed before the boost. Of the cases listed, the starts at 7.9 and 8
  // reach 7.5 and show it; the starts at 4 do not.
  EXPECT_EQ(lead->trailEffect->gameObject().activeSelf(), speed0 >= 7.5f);

  // A jump boost lasts until 0.1 s after the jump; forward speed gained stays.
  Run(0.3f);
  // Vaultable is left out, so nothing is claimed here about when its 0.5 of extra jump strength
  // ends. For the rest the strength must be back at exactly the default, for example from 32.5 to
  // 7 after a super booster.
  if (c.type != Type::Vaultable) {
    EXPECT_EQ(lead->jumpStrength, lead->defaultJumpStrength);
  }
  EXPECT_NEAR(lead->forwardMoveSpeed - speed0, c.dSpeed, 1e-4);
}

// The two cases around the cap pin it from both sides, and the paused case shows that the pad
// still makes the lead jump when it gives no boost. The labels become the test names, so they must
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerBoosts,
    ::testing::Values(RunnerBoostCase{"booster", Type::Booster, 0, false, 1.4f, 2.5f, 0.12f, 9.5f},
                      RunnerBoostCase{"booster_just_below_cap", Type::Booster, 3.9f, false, 1.4f, 2.5f, 0.12f, 9.5f},
                      RunnerBoostCase{"booster_at_cap_only_jumps", Type::Booster, 4, false, 0, 0, 0, 7},
                      RunnerBoostCase{"booster_paused_only_jumps", Type::Booster, 0, true, 0, 0, 0, 7},
                      RunnerBoostCase{"side_booster_effects_only", Type::SideBooster, 0, false, 0, 0, 0, 0},
                      RunnerBoostCase{"vaultable", Type::Vaultable, 0, false, 0.7f, 0.5f, 0.06f, 3},
                      RunnerBoostCase{"super_booster", Type::SuperBooster, 0, false, 0, 25.5f, 0.12f, 32.5f},
                      RunnerBoostCase{"low_booster", Type::LowBooster, 0, false, 0, 2.5f, 0.12f, 9.5f},
                      RunnerBoostCase{"jump_over", Type::JumpOver, 0, false, 0, 0, 0, 5},
                      RunnerBoostCase{"go_under", Type::GoUnder, 0, false, 0, 0, 0, 0}),
    [](const auto& p) { return std::string(p.param.label); });

// Places a dead lead straight into a side booster instead of running it there; Start() is not
// called. The pad must still record the runner and tick once, and staying inside for the remaining
// frames must not add a second tick.
TEST_F(CourseScenario, EveryCrowdSideEntryClicksEvenForDeadRunners) {
  Load(11, true);
  GameObject* volume = Piece("Course/Pad/Volume");
  auto* pad = volume->GetComponent<Obstacles>();
  pad->obstaclesType = Type::SideBooster;
  PlayerScript* lead = Lead();
  // Set before the move below, so that the runner is already dead when the volume sees it enter.
  lead->PlayerDied = true;
  lead->transform().SetPosition(volume->transform().position());
  engine.RunFrames(3, kFrame);
  EXPECT_EQ(pad->player.Get(), lead);
  EXPECT_EQ(haptics->tickCount(), 1);
}

// --- obstacle volumes: rivals ------------------------------------------------------------------

struct RivalBoostCase {
  const char* label;
  Type type;
  // Decides between the two Booster cases: at 0 the rival is on the floor and gains 1 of speed, at
  // 0.6 it is off the floor and gains 3 of speed, 10 of jump strength and 0.1 of animation speed.
  float height;  // above the floor when put into the volume (0.6: airborne)
  bool paused;
  float dSpeed, dJump, dAnim;
  // Checked through the ready flags that the move takes down: "jump" clears canJump, "slide"
  // clears canSlide, "vault" clears both canVault and canJump, and "" leaves the three up.
  const char* move;  // the move started: "jump", "slide", "vault" or ""
  friend void PrintTo(const RivalBoostCase& c, std::ostream* os) { *os << c.label; }
};

class RivalBoosts : public CourseScenario, public ::testing::WithParamInterface<RivalBoostCase> {};

// Lifts the rival into the volume by setting its position, then compares it with a snapshot. The
// check has to come soon after entry, because the moves give their flags back later and a long run
// would hide that one had started.
TEST_P(RivalBoosts, RivalGetsItsOwnBoostsAndNoEffects) {
  const RivalBoostCase& c = GetParam();
  Load(11, true);
  GameObject* volume = Piece("Course/Pad/Volume");
  volume->GetComponent<Obstacles>()->obstaclesType = c.type;
  Enemy* rival = In<Enemy>("Runners/Rival");
  ASSERT_NE(rival, nullptr);
  ASSERT_NE(rival->anim(), nullptr);
  engine.RunFrames(3, kFrame);
  // Raised after the first frames and before the rival enters, so the pause flag is in force when
  // the volume reacts.
  gm->gamePaused = c.paused;
  const float speed0 = rival->forwardMoveSpeed, jump0 = rival->jumpStrength, anim0 = rival->anim()->speed;
  // The extra 0.02 keeps the rival's feet just clear of the floor, so a height of 0 puts it at
  // 0.02 and 0.6 at 0.62.
  rival->transform().SetPosition(volume->transform().position() + Vec3(0, c.height + 0.02f, 0));
  engine.RunFrames(3, kFrame);  // at least one physics step, well within the moves' first wait

  EXPECT_NEAR(rival->forwardMoveSpeed - speed0, c.dSpeed, 1e-4);
  EXPECT_NEAR(rival->jumpStrength - jump0, c.dJump, 1e-4);
  EXPECT_NEAR(rival->anim()->speed - anim0, c.dAnim, 1e-4);
  const std::string move = c.move;
  // A vault blocks jumping as well, hence the two names here and the single name in the slide and
  // vault checks.
  EXPECT_EQ(!rival->canJump, move == "jump" || move == "vault");
  EXPECT_EQ(!rival->canSlide, move == "slide");
  EXPECT_EQ(!rival->canVault, move == "vault");
  EXPECT_EQ(haptics->tickCount(), 0) << "rivals get no haptics";
}

// Read against the crowd's table, the same types act differently on rivals: SuperBooster and
// LowBooster do nothing, SideBooster does add speed, and GoUnder and JumpOver raise speed and jump
// strength. Pausing suppresses the jump of JumpOver but not the vault of Vaultable, which then
// comes without its boost.
INSTANTIATE_TEST_SUITE_P(
    Cases, RivalBoosts,
    ::testing::Values(RivalBoostCase{"jump_over", Type::JumpOver, 0, false, 0.5f, 0.5f, 0.04f, "jump"},
                      RivalBoostCase{"jump_over_paused", Type::JumpOver, 0, true, 0, 0, 0, ""},
                      RivalBoostCase{"go_under", Type::GoUnder, 0, false, 0.5f, 0.5f, 0.04f, "slide"},
                      RivalBoostCase{"booster_grounded", Type::Booster, 0, false, 1, 0, 0, "jump"},
                      RivalBoostCase{"booster_airborne", Type::Booster, 0.6f, false, 3, 10, 0.1f, "jump"},
                      RivalBoostCase{"side_booster_speed_only", Type::SideBooster, 0, false, 0.5f, 0.5f, 0.04f, ""},
                      RivalBoostCase{"vaultable", Type::Vaultable, 0, false, 0.5f, 0.5f, 0.04f, "vault"},
                      RivalBoostCase{"vaultable_paused_still_vaults", Type::Vaultable, 0, true, 0, 0, 0, "vault"},
                      RivalBoostCase{"super_booster_nothing", Type::SuperBooster, 0, false, 0, 0, 0, ""},
                      RivalBoostCase{"low_booster_nothing", Type::LowBooster, 0, false, 0, 0, 0, ""}),
    [](const auto& p) { return std::string(p.param.label); });

// Drops a copy of the swipe-up volume onto the rival, checks that being inside changes nothing,
// then moves the rival out and expects the jump.
TEST_F(CourseScenario, RivalLeavingTheSwipeUpVolumeJumps) {
  Load(11, true);
  Enemy* rival = In<Enemy>("Runners/Rival");
  engine.RunFrames(3, kFrame);
  ASSERT_TRUE(rival->canJump);
  engine.Instantiate(*gm->SwipeUpTriggerObj, rival->transform().position(), Quat(1, 0, 0, 0));
  engine.RunFrames(3, kFrame);
  EXPECT_TRUE(rival->canJump) << "entering does nothing";
  // Two units forward takes the rival out of the volume, and that exit is what starts the jump.
  // The frames after it give the physics time to report the exit.
  rival->transform().SetPosition(rival->transform().position() + Vec3(0, 0, 2));
  engine.RunFrames(3, kFrame);
  EXPECT_FALSE(rival->canJump) << "its jump started as it left";
  EXPECT_GT(rival->body()->velocity().y, 1.0f);
}

// --- bombs -------------------------------------------------------------------------------------

struct BombCase {
  const char* label;
  // The bomb's lane: 0 puts it in the lead's way, 2 in the way of the followers on the right.
  float bombX;
  std::vector<std::string> blown;  // runners blown away
  std::vector<std::string> spared;
  // A follower's loss vibrates once, however many followers go: two are blown away in the second
  // case for one vibration. The lead's loss gives none.
  int vibrations;
  bool failPage;
  friend void PrintTo(const BombCase& c, std::ostream* os) { *os << c.label; }
};

class Bombs : public CourseScenario, public ::testing::WithParamInterface<BombCase> {};

// Moves the bomb sideways into the lane under test, lets the crowd run into it, and checks who
// died, the blast object and the fail page in turn. The bomb deactivates itself when it goes off,
// which serves as the signal.
TEST_P(Bombs, BlowAwayTheRunnersWithinOneUnitOrTheWholeCrowdWithTheLead) {
  const BombCase& c = GetParam();
  Load(12, true);
  GameObject* bomb = Piece("Course/Bomb");
  ASSERT_NE(bomb, nullptr);
  Vec3 at = bomb->transform().position();
  at.x = c.bombX;
  bomb->transform().SetPosition(at);
  Start();
  RunUntil([&] { return !bomb->activeSelf(); }, 5);
  ASSERT_FALSE(bomb->activeSelf()) << "the bomb went off";
  // Taken at once, since the fail page's delay is measured from this moment further down.
  const float hit = Time::time;
  EXPECT_TRUE(PlayedWithin(7, 0.1f));
  engine.RunFrames(2, kFrame);
  // The lookup is tested first, so a runner that is no longer found fails the expectation instead
  // of crashing the test.
  for (const auto& name : c.blown) EXPECT_TRUE(Runner(name) && Runner(name)->PlayerDied) << name;
  for (const auto& name : c.spared) EXPECT_FALSE(Runner(name)->PlayerDied) << name;
  EXPECT_EQ(haptics->vibrateCount(), c.vibrations);
  GameObject* blast = engine.Find("BombBlast");
  ASSERT_NE(blast, nullptr) << "the bomb's own blast shows";
  EXPECT_LT(glm::distance(blast->transform().position(), bomb->transform().position()), 0.01f) << "at the bomb";
  EXPECT_TRUE(blast->GetComponent<ParticleSystem>()->isPlaying());
  // The Smoke child tells the bomb's blast from a runner's, so finding some other object of the
  // same name would not pass.
  EXPECT_NE(blast->transform().Find("Smoke"), nullptr) << "with its smoke, not a runner's blast";

  // When the lead survives, this wait runs its full 6 seconds. That is well past the 4.1 at which
  // the page would open, so a closed page afterwards really means the level goes on.
  RunUntil([&] { return FailOpen(); }, 6);
  EXPECT_EQ(FailOpen(), c.failPage);
  if (c.failPage) {
    // Uses the time the page itself noted rather than the time the wait ended; the margin is three
    // frames.
    EXPECT_NEAR(LevelFailHandler::Instance->OpenedAt - hit, 4.1f, 3 * kFrame);
  }
}

// The lead's death takes the whole crowd, even Left, which stands clear of the bomb in the second
// case.
INSTANTIATE_TEST_SUITE_P(
    Cases, Bombs,
    ::testing::Values(BombCase{"lead_caught", 0, {"Player", "Right", "FarRight", "Left"}, {}, 0, true},
                      BombCase{"followers_caught", 2, {"Right", "FarRight"}, {"Player", "Left"}, 1, false}),
    [](const auto& p) { return std::string(p.param.label); });

// --- crates ------------------------------------------------------------------------------------

/// A contact as the physics world reports it, from `runner`'s body.
Collision HitBy(PlayerScript& runner) {
  // Just the object and the body are filled in; the other members keep their defaults. A handler
  // that starts reading contact points or speeds would need them set here.
  Collision c;
  c.gameObject = &runner.gameObject();
  c.rigidbody = runner.body();
  return c;
}

// Follows one crate through a real hit by the lead, a second hit made by hand, and its removal.
// The second hit must repeat the sound, push and vibration without putting off the removal.
TEST_F(CourseScenario, KnockAwayCrateRepeatsSoundAndPushOnEveryHitUntilRemovedFourSecondsAfterTheFirst) {
  Load(13, true);
  // Takes the course's other crate out of the way, so the runners, the vibration count and the
  // sound slot answer to this crate alone.
  Piece("Course/DestroyBox")->SetActive(false);
  GameObject* crate = Piece("Course/BlastBox");
  auto* box = crate->GetComponent<Box_Blast_Handler>();
  auto* rb = crate->GetComponent<Rigidbody>();
  ASSERT_TRUE(box && rb && rb->isKinematic);
  // The crate is destroyed during the test. The Ref turns false when that happens, while the raw
  // pointer would dangle, so the end of the test looks at the Ref.
  Ref<GameObject> crateRef(crate);
  Start();
  RunUntil([&] { return box->player.Get() != nullptr; }, 5);
  ASSERT_EQ(box->player.Get(), Lead());
  const float first = Time::time;
  EXPECT_TRUE(PlayedWithin(3, 0.1f));
  EXPECT_EQ(crate->layer, 12);
  EXPECT_FALSE(rb->isKinematic);
  EXPECT_TRUE(rb->useGravity);
  EXPECT_EQ(rb->constraints, RigidbodyConstraints::None);
  engine.RunFrames(2, kFrame);
  EXPECT_GT(rb->velocity().z, 0.5f) << "pushed on down the course";
  EXPECT_FALSE(Lead()->PlayerDied) << "the crate harms no one";
  EXPECT_EQ(haptics->vibrateCount(), 1);

  Run(0.8f);
  ASSERT_TRUE(crateRef);
  // The knocked crate is debris the runners behind pass through: it is drawn no more.
  ASSERT_FALSE(crate->children().empty());
  // A part counts as no longer drawn either when it is inactive or when it has been shrunk to
  // almost nothing, below 0.001 in x.
  for (const auto& part : crate->children())
    EXPECT_TRUE(!part->activeSelf() || part->transform().localScale.x < 1e-3f)
        << part->name << " still drawn after the hit";
  // Clears what is left of the first push, so a forward speed above 0.5 afterwards can come only
  // from the second one.
  rb->SetVelocity(Vec3(0));
  Collision again = HitBy(*Runner("Left"));
  // Called directly because runners now pass through the crate and would not cause a real contact.
  box->OnCollisionEnter(again);
  EXPECT_TRUE(box->IsReadyToCollide);
  // The first playback began at least 0.8 s ago, so a time under 0.02 s is possible only if the
  // sound was restarted.
  EXPECT_TRUE(PlayedWithin(3, 0.02f)) << "the sound starts over";
  engine.RunFrames(2, kFrame);
  EXPECT_GT(rb->velocity().z, 0.5f) << "pushed again";
  EXPECT_EQ(haptics->vibrateCount(), 2);

  RunUntil([&] { return !crateRef; }, 5);
  // The second hit came more than 0.8 s after the first. Had it restarted the countdown, removal
  // would fall near 4.8 s, far outside the three-frame margin.
  EXPECT_NEAR(Time::time - first, 4.0f, 3 * kFrame) << "removed 4 s after the first hit, not the last";
}

// Unlike the knock-away crate, this one kills the runner that hits it and then ignores later
// contacts. IsReadyToCollide going down marks that single reaction, and the removal still follows
// 4 s after it.
TEST_F(CourseScenario, BoobyTrappedCrateBlowsAwayTheFollowerThatHitsItOnce) {
  Load(13, true);
  Piece("Course/BlastBox")->SetActive(false);
  GameObject* crate = Piece("Course/DestroyBox");
  auto* box = crate->GetComponent<Box_Destroy_Handler>();
  Ref<GameObject> crateRef(crate);
  Start();
  RunUntil([&] { return !box->IsReadyToCollide; }, 5);
  ASSERT_FALSE(box->IsReadyToCollide);
  const float hit = Time::time;
  EXPECT_EQ(box->player.Get(), Runner("Right"));
  engine.RunFrames(2, kFrame);
  EXPECT_TRUE(Runner("Right")->PlayerDied);
  EXPECT_FALSE(Lead()->PlayerDied) << "a follower's hit costs only that follower";
  EXPECT_FALSE(Runner("Left")->PlayerDied);
  EXPECT_EQ(haptics->vibrateCount(), 1);
  EXPECT_NE(crate->layer, 12) << "its layer stays";
  EXPECT_GT(glm::length(crate->GetComponent<Rigidbody>()->velocity()), 1.0f) << "sent flying";

  Run(0.5f);
  Collision again = HitBy(*Runner("Left"));
  // Delivers a second contact by hand from a runner that is still alive. Left must survive, the
  // vibration count must stay at 1, and slot 3 must not have started again, since its last start
  // is now at least 0.5 s old.
  box->OnCollisionEnter(again);
  engine.RunFrames(2, kFrame);
  EXPECT_FALSE(Runner("Left")->PlayerDied) << "it reacts once";
  EXPECT_FALSE(PlayedWithin(3, 0.1f));
  EXPECT_EQ(haptics->vibrateCount(), 1);
  RunUntil([&] { return !crateRef; }, 5);
  EXPECT_NEAR(Time::time - hit, 4.0f, 3 * kFrame);
}

TEST_F(CourseScenario, BoobyTrappedCrateHitByTheLeadBlowsAwayTheWholeCrowdWithoutVibrating) {
  Load(13, true);
  Piece("Course/BlastBox")->SetActive(false);
  GameObject* crate = Piece("Course/DestroyBox");
  // Brings the crate into the middle lane, so that the lead meets it instead of the follower
  // Right.
  crate->transform().SetPosition(Vec3(0, 0, 10));
  Start();
  RunUntil([&] { return Lead()->PlayerDied; }, 5);
  engine.RunFrames(2, kFrame);
  for (const char* name : {"Player", "Right", "Left"}) EXPECT_TRUE(Runner(name)->PlayerDied) << name;
  EXPECT_EQ(haptics->vibrateCount(), 0);
}

// --- coins, stars and coin groups ---------------------------------------------------------------

TEST_F(CourseScenario, CoinPaysOneAndStarsLightTheirIconsInOrder) {
  Load(14, true);
  UIManager* ui = UIManager::Instance.Get();
  // Asserted, not just expected, because the icons are indexed up to 2 below.
  ASSERT_EQ(ui->stars.size(), 3u);
  Start();
  PlayerScript* lead = Lead();
  GameObject* coin = Piece("Course/Coin/Spinner");
  EXPECT_TRUE(coin->GetComponent<RotateCoin>()->startRotate) << "spinning since its delay passed";
  RunUntil([&] { return !coin->activeSelf(); }, 4);
  EXPECT_EQ(gm->CollectedCoinsCount, 1);
  EXPECT_TRUE(Piece("Course/Coin/Sparkle")->activeSelf());
  EXPECT_TRUE(PlayedWithin(17, 0.1f));

  RunUntil([&] { return gm->CollectedStarsCount == 1; }, 3);
  EXPECT_TRUE(PlayedWithin(13, 0.1f));
  EXPECT_FALSE(Piece("Course/Star1/Spinner")->activeSelf());
  EXPECT_FALSE(Piece("Course/Star1/Glow")->activeSelf());
  EXPECT_TRUE(Piece("Course/Star1/Burst")->activeSelf());
  EXPECT_TRUE(ui->stars[0]->activeSelf());
  EXPECT_FALSE(ui->stars[1]->activeSelf());
  // Gives the bar time to fill before its amount is compared; one star is worth 0.4 of it.
  Run(0.6f);
  EXPECT_FLOAT_EQ(ui->StarFillBar->fillAmount, 0.4f) << "the star bar fills for one star";

  RunUntil([&] { return gm->CollectedStarsCount == 2; }, 3);
  EXPECT_TRUE(ui->stars[1]->activeSelf()) << "icon index = stars collected - 1";
  EXPECT_FALSE(ui->stars[2]->activeSelf());
  EXPECT_EQ(gm->CollectedCoinsCount, 1);
  // The lead is still short of the coin group, whose coins are shown by z 21 on this level, so
  // none of them can have entered the coin count of 1.
  EXPECT_LT(lead->transform().position().z, 19.0f);
}

// Samples the group's six coins at three moments: before the start, with the lead past z 21, and
// past z 30.
TEST_F(CourseScenario, CoinGroupShowsItsCoinsOnlyBetweenItsTwoVolumes) {
  Load(14, true);
  auto coinShown = [&](int i) { return Piece("Course/CoinGroup/Coin_" + std::to_string(i))->activeSelf(); };
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(coinShown(i)) << "hidden from the start";
  EXPECT_FALSE(Piece("Course/CoinGroup/ShowVolume")->GetComponent<MeshRenderer>()->enabled()) << "marker hidden";
  Start();
  PlayerScript* lead = Lead();
  RunUntil([&] { return lead->transform().position().z > 21; }, 8);
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(coinShown(i));
  EXPECT_FALSE(Piece("Course/CoinGroup/ShowVolume")->activeSelf());
  RunUntil([&] { return lead->transform().position().z > 30; }, 4);
  // The sum is 1 for the single coin earlier on the course plus 2 from the group. The four coins
  // outside the middle lane are shown but not collected.
  EXPECT_EQ(gm->CollectedCoinsCount, 3) << "the coin and the group's two middle-lane coins";
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(coinShown(i)) << "hidden again after the group";
}

// The same behaviour on a real level, with positions taken relative to the group so the test does
// not depend on where it stands. Rivals reach the show volume before the lead here and must not
// set it off.
TEST_F(CourseScenario, OnLevel7TheCoinGroupShowsItsCoinsWhenTheLeadComesAndHidesThemAfter) {
  Load(7, false);
  GameObject* group = FirstPiece("CoinGroup");
  ASSERT_NE(group, nullptr);
  const std::string at = "Course/" + group->name;
  auto coinsShown = [&] {
    int shown = 0;
    for (int i = 1; i <= 6; ++i) shown += Piece(at + "/Coin_" + std::to_string(i))->activeSelf();
    return shown;
  };
  const float z = group->transform().position().z;
  Start();
  PlayerScript* lead = Lead();
  Run(0.5f);
  // Makes the count of 0 below meaningful: if the lead were already at the group, the coins would
  // be due to show.
  ASSERT_LT(lead->transform().position().z, z - 1);
  EXPECT_EQ(coinsShown(), 0) << "hidden, though rivals ran into the show volume first";
  RunUntil([&] { return lead->transform().position().z > z + 0.5f; }, 5);
  EXPECT_EQ(coinsShown(), 6);
  EXPECT_FALSE(Piece(at + "/ShowVolume")->activeSelf()) << "it acts once";
  RunUntil([&] { return lead->transform().position().z > z + 9.5f; }, 5);
  EXPECT_EQ(coinsShown(), 0) << "hidden again past the group";
  EXPECT_FALSE(Piece(at + "/HideVolume")->activeSelf());
  EXPECT_GE(gm->CollectedCoinsCount, 1) << "the lead took the group's middle-lane coins on its way";
}

// --- the launch pad and the conveyor on a level ------------------------------------------------

struct LaunchCase {
  const char* label;
  Type type;       // the pad's type (the level's own: SuperBooster)
  bool overChasm;  // the lead lands beyond the chasm
  float upSpeed;   // vertical speed of the lead's take-off
  friend void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.label; }
};

class LaunchPad : public CourseScenario, public ::testing::WithParamInterface<LaunchCase> {};

// Puts the lead just before the level's pad and runs the same jump with two pad types. The super
// booster must clear the gap and the low booster must not, which ties the pad's strength to the
// chasm's width.
TEST_P(LaunchPad, OnLevel8OnlyTheBigJumpCarriesTheLeadOverTheChasm) {
  const LaunchCase& c = GetParam();
  Load(8, false);  // slow tuning: jump 7
  GameObject* pad = FirstPiece("SuperBooster");
  ASSERT_NE(pad, nullptr);
  auto* volume = In<Obstacles>("Course/" + pad->name + "/Volume");
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->obstaclesType, Type::SuperBooster) << "the level's pad";
  // Changed after the level's own type has been checked and before the lead reaches the volume.
  volume->obstaclesType = c.type;
  const float padZ = pad->transform().position().z;
  // The pad's root plus 2.5 of platform plus 16 of chasm, so a pad at z 100 would give 118.5. If
  // the level's pieces change size, these numbers must follow.
  const float farSide = padZ + 2.5f + 16;  // the platform's end and the chasm
  Start();
  PlayerScript* lead = Lead();
  PutLead(0, padZ - 3);
  RunUntil([&] { return volume->player.Get() == lead; }, 2);
  ASSERT_EQ(volume->player.Get(), lead);
  engine.RunFrames(2, kFrame);
  EXPECT_NEAR(lead->body()->velocity().y, c.upSpeed, 1.5f) << "the take-off, a few frames on";
  EXPECT_TRUE(PlayedWithin(2, 0.1f));
  // Being past the far side is not enough while the lead is still in the air, so the wait also
  // asks for grounded. A death ends it early, which is how the low booster's case finishes.
  RunUntil([&] { return lead->PlayerDied || (lead->grounded && lead->transform().position().z > farSide); }, 12);
  if (c.overChasm) {
    EXPECT_FALSE(lead->PlayerDied);
    EXPECT_GT(lead->transform().position().z, farSide) << "landed beyond the chasm";
    EXPECT_GT(lead->transform().position().y, -0.1f) << "on the landing stretch";
  } else {
    EXPECT_TRUE(lead->PlayerDied) << "fell into the chasm";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchPad,
                         ::testing::Values(LaunchCase{"super_booster", Type::SuperBooster, true, 32.5f},
                                           LaunchCase{"low_booster_falls_short", Type::LowBooster, false, 9.5f}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(CourseScenario, OnLevel7TheCheckpointsMarkerSlabIsHiddenInPlay) {
  Load(7, false);
  auto* marker = In<MeshRenderer>("Checkpoints/StartCheckpoint/Marker");
  ASSERT_NE(marker, nullptr);
  Start();
  engine.RunFrames(2, kFrame);
  EXPECT_FALSE(marker->enabled());
}

// The offset grows by a fixed 0.01 a frame, not by elapsed time: 30 frames must give 0.3.
TEST_F(CourseScenario, OnLevel8TheConveyorsStripesScrollOneStepAFrame) {
  Load(8, false);
  MeshRenderer* belt = nullptr;
  // More than one object may carry a MovingTexture, so the belt is picked by its object's name; if
  // several match, the last one is used.
  for (MovingTexture* m : gm->levelObject->GetComponentsInChildren<MovingTexture>(true))
    if (m->gameObject().name == "Floor") belt = m->GetComponent<MeshRenderer>();
  ASSERT_NE(belt, nullptr) << "level 8 has a conveyor";
  Start();
  const float x0 = belt->materialOffset.x;
  engine.RunFrames(30, kFrame);
  EXPECT_NEAR(belt->materialOffset.x - x0, 30 * 0.01f, 1e-4);
}

// --- glass, pop-up box, side falls --------------------------------------------------------------

TEST_F(CourseScenario, GlassShattersAndThePopUpBoxRisesAsTheLeadComes) {
  Load(18, true);
  GameObject* shards = Piece("Course/Glass/Shards");
  auto* pane = In<MeshRenderer>("Course/Glass/Pane");
  EXPECT_FALSE(shards->activeSelf()) << "no shards before anyone passes";
  GameObject* box = Piece("Course/PopUpBox/Box");
  GameObject* volume = Piece("Course/PopUpBox/Volume");
  const float boxY0 = box->transform().position().y;
  Start();
  RunUntil([&] { return !pane->enabled(); }, 4);
  EXPECT_FALSE(pane->enabled());
  EXPECT_TRUE(shards->activeSelf());
  // Compared exactly on purpose: the box must not have moved at all while the glass was breaking.
  EXPECT_EQ(box->transform().position().y, boxY0) << "the box waits below the floor";
  RunUntil([&] { return !volume->activeSelf(); }, 4);
  ASSERT_FALSE(volume->activeSelf());
  EXPECT_TRUE(box->GetComponent<Animator>()->enabled());
  // Time for the box's animation to bring it up before its height is read.
  Run(0.6f);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 1e-4) << "risen out of the floor";
}

// Steers the lead off the left edge. Both movement flags must drop at once, and z is then compared
// with its value at the edge to show that the lead falls without running on.
TEST_F(CourseScenario, RunnerStrayingOffTheSideStopsAndFallsToItsEnd) {
  Load(18, true);
  Start();
  PlayerScript* lead = Lead();
  Pointer().SetJoystick(-1);
  RunUntil([&] { return lead->triggeredwithsidefall; }, 3);
  ASSERT_TRUE(lead->triggeredwithsidefall);
  EXPECT_FALSE(lead->canMove);
  EXPECT_FALSE(lead->canMoveForward);
  const float z = lead->transform().position().z;
  RunUntil([&] { return lead->PlayerDied; }, 4);
  EXPECT_TRUE(lead->PlayerDied) << "fell onto the ground volume";
  EXPECT_NEAR(lead->transform().position().z, z, 0.2f) << "no more running";
}

// --- side limits -------------------------------------------------------------------------------

class SideLimits : public CourseScenario, public ::testing::WithParamInterface<int> {};

TEST_P(SideLimits, StopSteeringTowardTheirSideUntilTheRunnerLeaves) {
  const int side = GetParam();  // -1 left, +1 right
  Load(15, true);
  Start();
  PlayerScript* lead = Lead();
  // A reference, not a copy, so the waits and checks below read the level controller's current
  // flag for the side under test.
  bool& canMove = side < 0 ? gm->CanMoveLeft : gm->CanMoveRight;
  Pointer().SetJoystick(float(side));
  RunUntil([&] { return !canMove; }, 3);
  ASSERT_FALSE(canMove);
  const float reached = lead->transform().position().x;
  EXPECT_NEAR(std::abs(reached), 2.35f, 0.1f);
  // The stick is still held toward the limit during this second, so an unchanged x shows that
  // steering is blocked and not merely released.
  Run(1.0f);
  EXPECT_NEAR(lead->transform().position().x, reached, 1e-3f) << "no further strafe that way";
  EXPECT_FALSE(lead->PlayerDied) << "kept on the course";
  const Quat lean = lead->playerBody->transform().rotation();
  // Turns the rotation into its total angle, 2 * acos(|w|). A w of 0.9995 gives about 3.6 degrees
  // and passes; 0.999 gives about 5.1 and fails. The absolute value is needed because a rotation
  // and its negative are the same, and the minimum keeps rounding above 1 from yielding NaN.
  EXPECT_LT(glm::degrees(2 * std::acos(std::min(1.0f, std::abs(lean.w)))), 5.0f) << "upright, no lean that way";
  EXPECT_TRUE(side < 0 ? gm->CanMoveRight : gm->CanMoveLeft);

  Pointer().SetJoystick(float(-side));
  Run(0.5f);
  EXPECT_TRUE(canMove) << "leaving gives the steering back";
  EXPECT_LT(std::abs(lead->transform().position().x), std::abs(reached) - 0.5f);
}

// Covers the one way out that sends no exit: the flag has to come back because the runner left the
// crowd, or the remaining runners could not steer that way again.
TEST_P(SideLimits, ARunnerBlownAwayInsideGivesTheSteeringBack) {
  const int side = GetParam();
  Load(15, true);
  Start();
  PlayerScript* lead = Lead();
  bool& canMove = side < 0 ? gm->CanMoveLeft : gm->CanMoveRight;
  Pointer().SetJoystick(float(side));
  RunUntil([&] { return !canMove; }, 3);
  ASSERT_FALSE(canMove);
  // Blown away inside the volume, the runner never reports leaving it.
  gm->ExplodePlayer(lead, false);
  Run(0.1f);
  EXPECT_TRUE(canMove) << "a runner gone from the crowd no longer holds the steering";
}

INSTANTIATE_TEST_SUITE_P(Sides, SideLimits, ::testing::Values(-1, 1),
                         [](const auto& p) { return std::string(p.param < 0 ? "left" : "right"); });

}  // namespace
}  // namespace fr::test
