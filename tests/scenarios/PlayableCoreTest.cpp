// One level of the game scene, played headless: the runner's parkour moves, swipes, the crowd's
// slots and counts, judging at the finish, losing the lead, and the tuning by level number.
#include <algorithm>

#include "GameScenario.h"
#include "level/GiantEndPlayerHealthHandler.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "runners/CameraControls.h"

namespace fr::test {
namespace {

class PlayableCore : public GameScenario {};

TEST_F(PlayableCore, LeadStepsUpTheLedgeClimbsTheWallAndReachesTheFinish) {
  Load(1, true);
  gm->LevelTargets[0] = 0;  // the straight course has no one to collect
  Start();
  bool climbedAtLedge = false, climbedAtWall = false, raisedAtTop = false;
  float maxYOnLedge = -1;
  float prevY = 0;
  bool prevCanClimb = true;
  RunUntil(
      [&] {
        PlayerScript* lead = Lead();
        if (!lead) return true;
        const Vec3 p = lead->transform().position();
        if (p.z > 15 && p.z < 23) {
          climbedAtLedge |= lead->onFrontWallSecondary;
          maxYOnLedge = std::max(maxYOnLedge, p.y);
        }
        if (p.z > 30 && p.z < 40) climbedAtWall |= lead->onFrontWallSecondary;
        // The frame the climb ends, the runner is lifted 0.5 over the top.
        if (!prevCanClimb && lead->canClimb && p.y - prevY >= 0.5f - 1e-3f) raisedAtTop = true;
        prevCanClimb = lead->canClimb;
        prevY = p.y;
        return CompleteOpen() || FailOpen();
      },
      60);
  EXPECT_FALSE(climbedAtLedge) << "a low ledge is stepped up without the climb";
  EXPECT_GE(maxYOnLedge, 0.29f) << "the runner got up onto the ledge";
  EXPECT_TRUE(climbedAtWall);
  EXPECT_TRUE(raisedAtTop);
  EXPECT_TRUE(CompleteOpen()) << "the finish judged the level";
}

struct SwipeCase {
  const char* label;
  float hold;  // seconds between press and release
  Vec2 delta;  // release − press, pixels (y up)
  bool jumps;
};

class Swipes : public GameScenario, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipes, OnlyQuickNearVerticalSwipesOnTheGroundJumpTheLead) {
  const SwipeCase& c = GetParam();
  Load(2, true);
  Start();
  Run(1.0f);
  PlayerScript* lead = Lead();
  ASSERT_TRUE(lead && lead->grounded);
  const Vec2 from(540, 700);
  Pointer().PressPointer(from);
  Run(c.hold);
  Pointer().ReleasePointer(from + c.delta);
  engine.RunFrames(3, kFrame);
  const bool jumped = lead->body()->velocity().y > 2.0f;
  EXPECT_EQ(jumped, c.jumps) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Cases, Swipes,
                         ::testing::Values(SwipeCase{"up", 0.2f, {0, 300}, true},
                                           SwipeCase{"up_within_30_degrees", 0.2f, {140, 300}, true},
                                           SwipeCase{"too_sideways", 0.2f, {200, 300}, false},
                                           SwipeCase{"released_late", 0.55f, {0, 300}, false},
                                           SwipeCase{"down", 0.2f, {0, -300}, false}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(PlayableCore, SwipeInTheAirIsNotSeenAndTheNextPressStartsAfresh) {
  Load(2, true);
  Start();
  Run(1.0f);
  PlayerScript* lead = Lead();
  gm->JumpMainPlayer();
  engine.RunFrames(6, kFrame);
  ASSERT_FALSE(lead->grounded);
  Pointer().PressPointer({540, 700});
  engine.RunFrames(3, kFrame);
  Pointer().ReleasePointer({540, 1000});
  engine.RunFrames(2, kFrame);
  EXPECT_FALSE(gm->pressed) << "a press in the air is not timed";
  RunUntil([&] { return lead->grounded; }, 3);
  Run(0.3f);
  Pointer().PressPointer({540, 700});
  Run(0.1f);
  Pointer().ReleasePointer({540, 1000});
  engine.RunFrames(3, kFrame);
  EXPECT_GT(lead->body()->velocity().y, 2.0f);
}

TEST_F(PlayableCore, DownwardSwipePlacesTheSwipeDownCopyAtTheLead) {
  Load(2, true);
  Start();
  Run(1.0f);
  Pointer().PressPointer({540, 900});
  Run(0.1f);
  const Vec3 at = Lead()->transform().position();
  Pointer().ReleasePointer({540, 600});
  engine.RunFrames(2, kFrame);
  GameObject* copy = engine.Find("SwipeDownTrigger");
  ASSERT_NE(copy, nullptr);
  EXPECT_LT(glm::distance(copy->transform().position(), at), 0.3f);
}

/// The idle runners of the idle-rows course, in their content order.
std::vector<PlayerScript*> IdleRunners(GameManager& gm) {
  std::vector<PlayerScript*> out;
  GameObject* runners = gm.levelObject->transform().Find("Runners")
                            ? &gm.levelObject->transform().Find("Runners")->gameObject()
                            : nullptr;
  for (const auto& c : runners->children())
    if (auto* p = c->GetComponent<PlayerScript>(); p && p->PlayerDied) out.push_back(p);
  return out;
}

TEST_F(PlayableCore, JoinsFillSlotsInOrderAndMirrorTheRightColumn) {
  Load(2, true);
  auto idle = IdleRunners(*gm);
  ASSERT_GE(idle.size(), 6u);
  auto join = [&](PlayerScript* p) {
    gm->StartCoroutine(gm->JoinPlayer(Ref<PlayerScript>(p), 0));
    engine.RunFrames(2, kFrame);
  };
  for (int i = 0; i < 4; ++i) join(idle[size_t(i)]);
  EXPECT_EQ(idle[0]->PlayerIndex, 0);
  EXPECT_EQ(idle[0]->PlayerRow, 1);
  EXPECT_EQ(idle[0]->xDiff, 0.0f);
  EXPECT_EQ(idle[1]->PlayerRow, 1);
  EXPECT_LE(idle[1]->xDiff, -0.35f + 1e-5f);
  EXPECT_GE(idle[1]->xDiff, -0.75f - 1e-5f);
  EXPECT_EQ(idle[2]->xDiff, -idle[1]->xDiff) << "the right runner mirrors the left one";
  EXPECT_EQ(idle[3]->PlayerRow, 2);
  EXPECT_FLOAT_EQ(idle[3]->zDiff, 0.6590163f);
  for (auto* p : {idle[0], idle[1], idle[2], idle[3]}) EXPECT_FALSE(p->PlayerDied);

  // After the follower with PlayerIndex 4 goes, the next joiner takes its entry.
  join(idle[4]);
  ASSERT_EQ(idle[4]->PlayerIndex, 4);
  gm->StartCoroutine(gm->PlayerDestroy(Ref<PlayerScript>(idle[4]), 0, false));
  engine.RunFrames(30, kFrame);
  EXPECT_FALSE(gm->player[5]);
  join(idle[5]);
  EXPECT_EQ(idle[5]->PlayerIndex, 4);
  EXPECT_EQ(idle[5]->PlayerRow, 2);
  EXPECT_LT(idle[5]->xDiff, 0.0f);
}

TEST_F(PlayableCore, JoinsCloseTogetherShowOnePopUpAndTheCounterPulses) {
  Load(2, true);
  auto* label = UIManager::Instance->T_CollectCount.Get();
  ASSERT_NE(label, nullptr);
  gm->AddPlayerCollectCount();
  Run(0.05f);
  gm->AddPlayerCollectCount();
  Run(0.05f);
  gm->AddPlayerCollectCount();
  Run(0.1f);
  EXPECT_FALSE(label->gameObject().activeSelf()) << "nothing shown until 0.2 s after the last join";
  Run(0.15f);
  EXPECT_EQ(label->text, "+3");
  EXPECT_TRUE(label->gameObject().activeSelf());
  EXPECT_EQ(UIManager::Instance->PlayersCollectedCountTemp, 0);
  EXPECT_EQ(gm->PlayersCollectedCount, 3);
  const std::string target = std::to_string(gm->CurrentTarget());
  EXPECT_EQ(UIManager::Instance->T_PlayerTargetCount->text, "3/" + target);
}

TEST_F(PlayableCore, FollowerPastTheShownRowsIsSwitchedOffWhenItsMoveEnds) {
  Load(2, true);
  gm->MaxPlayerRowsAvailableToShow = 1;
  auto idle = IdleRunners(*gm);
  for (int i = 0; i < 4; ++i) gm->StartCoroutine(gm->JoinPlayer(Ref<PlayerScript>(idle[size_t(i)]), 0));
  engine.RunFrames(2, kFrame);
  EXPECT_TRUE(idle[3]->gameObject().activeSelf()) << "still moving into its slot";
  RunUntil([&] { return !idle[3]->MoveToTargetPos; }, 2);
  engine.RunFrames(2, kFrame);
  EXPECT_FALSE(idle[3]->gameObject().activeSelf());
  EXPECT_TRUE(idle[3]->PlayerDied);
  EXPECT_TRUE(idle[2]->gameObject().activeSelf()) << "row 1 stays";
}

// The level's kind sets how many follower rows stay in sight: on each kind's first real level
// every idle runner of the course joins at once, and once they are in their slots the
// followers of the shown rows run on while those behind them are switched off.
TEST_F(PlayableCore, EachLevelKindKeepsItsOwnNumberOfFollowerRowsInSight) {
  struct Case {
    int level;
    const char* kind;
    int rows;
  };
  const Case cases[] = {
      {1, "Normal", 4}, {7, "Race", 1}, {9, "Group", 4}, {10, "EnemyAttack", 6}, {12, "BonusLevel", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SceneManager::Reset();
    Load(c.level, false);
    ASSERT_EQ(EnumNames<LevelType>::names[size_t(gm->levelTypeRef)], std::string(c.kind));
    // One idle runner of the course, set down just behind the lead, and copies of it: enough to
    // fill the shown rows and one row more.
    PlayerScript* first = nullptr;
    for (PlayerScript* p : engine.FindObjectsOfType<PlayerScript>())
      if (p->PlayerDied && !p->IsEnemyPlayer && !p->IsMainPlayer && p->gameObject().activeInHierarchy() && !first)
        first = p;
    ASSERT_NE(first, nullptr);
    first->transform().SetPosition(Lead()->transform().position() + Vec3(0, 0, -1));
    // Its attach volume spent, as after a join on the course, so that each runner joins once.
    if (Transform* volume = first->transform().Find("AttachVolume")) volume->gameObject().SetActive(false);
    std::vector<PlayerScript*> idle{first};
    while (int(idle.size()) < 3 * (c.rows + 1)) {
      GameObject& o = first->gameObject();
      GameObject* copy = engine.Instantiate(o, o.transform().position(), o.transform().rotation());
      idle.push_back(copy->GetComponent<PlayerScript>());
    }
    engine.RunFrames(1, kFrame);
    for (PlayerScript* p : idle) gm->StartCoroutine(gm->JoinPlayer(Ref<PlayerScript>(p), 0));
    engine.RunFrames(2, kFrame);  // the joins take their slots
    RunUntil([&] { return std::none_of(idle.begin(), idle.end(), [](PlayerScript* p) { return p->MoveToTargetPos; }); },
             5);
    engine.RunFrames(2, kFrame);
    // A crowd the level starts with (a group) holds the front slots; the rows count from the lead.
    bool lastRowSeen = false, rowBehindSeen = false;
    for (PlayerScript* p : idle) {
      const bool shown = p->PlayerRow <= c.rows;
      EXPECT_EQ(p->gameObject().activeSelf(), shown) << "row " << p->PlayerRow;
      EXPECT_EQ(p->PlayerDied, !shown) << "row " << p->PlayerRow;
      lastRowSeen |= p->PlayerRow == c.rows;
      rowBehindSeen |= p->PlayerRow == c.rows + 1;
    }
    EXPECT_TRUE(lastRowSeen && rowBehindSeen) << "the joins reach the last shown row and the row behind it";
  }
}

// The camera keeps the offset from the lead that its place in the scene gives it, trailing by
// no more than its smoothing lag, without turning; at a finish it plays "End Game" 0.1 s
// later, turning away from the course.
TEST_F(PlayableCore, TheCameraFollowsAtItsSceneOffsetAndTurnsAwayAtTheFinish) {
  Load(2, true);
  CameraControls* cam = CameraControls::Instance.Get();
  ASSERT_NE(cam, nullptr);
  Transform& ct = cam->transform();
  // The camera's place in the game scene, less the lead's place on the course before start.
  const Vec3 offset = Vec3(0, 5.5f, -5) - Lead()->transform().position();
  const Quat facing = ct.rotation();
  ASSERT_GT(glm::length(offset), 1.0f);
  Start();
  const float z0 = Lead()->transform().position().z;
  Run(2.5f);
  ASSERT_GT(Lead()->transform().position().z, z0 + 5);
  const Vec3 now = ct.position() - Lead()->transform().position();
  EXPECT_NEAR(now.x, offset.x, 0.1f);
  EXPECT_NEAR(now.y, offset.y, 0.1f);
  EXPECT_NEAR(now.z, offset.z, Lead()->forwardMoveSpeed * cam->cameraSmoothing + 0.2f) << "trails by its lag";
  EXPECT_LT(now.z, offset.z + 0.01f) << "behind, not ahead";
  EXPECT_NEAR(std::abs(glm::dot(ct.rotation(), facing)), 1.0f, 1e-5f) << "the camera does not turn to follow";

  Animator* anim = cam->GetComponent<Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->IsInState("Follow"));
  gm->PlayersCollectedCount = gm->CurrentTarget();
  gm->EndGame(Lead());
  Run(0.05f);
  EXPECT_TRUE(anim->IsInState("Follow")) << "not before 0.1 s";
  Run(0.1f);
  EXPECT_TRUE(anim->IsInState("EndGame"));
  Run(1.6f);
  EXPECT_LT(std::abs(glm::dot(ct.rotation(), facing)), 0.99f) << "turned away at the end";
}

TEST_F(PlayableCore, CountDropsTwoSecondsAfterALossButNotForTheGiantsBlow) {
  Load(2, true);  // not started: no one else joins meanwhile
  auto idle = IdleRunners(*gm);
  for (int i = 0; i < 2; ++i) {
    gm->StartCoroutine(gm->JoinPlayer(Ref<PlayerScript>(idle[size_t(i)]), 0));
    gm->AddPlayerCollectCount();
  }
  Run(0.5f);
  ASSERT_EQ(gm->PlayersCollectedCount, 2);
  gm->ExplodePlayer(idle[0], false);
  gm->ExplodePlayer(idle[1], true);
  Run(1.9f);
  EXPECT_EQ(gm->PlayersCollectedCount, 2);
  Run(0.2f);
  EXPECT_EQ(gm->PlayersCollectedCount, 1) << "only the hazard's victim is uncounted";
  Run(1.0f);
  EXPECT_EQ(gm->PlayersCollectedCount, 1);
}

struct JudgeCase {
  int collected;
  int target;
  bool completes;
};

class Judging : public GameScenario, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(Judging, NormalLevelCompletesAtTheTargetAndFailsBelowIt) {
  const JudgeCase& c = GetParam();
  Load(2, true);
  Start();
  gm->LevelTargets[1] = c.target;
  gm->PlayersCollectedCount = c.collected;
  gm->EndGame(Lead());
  const float t0 = Time::time;
  const float waited = RunUntil([&] { return CompleteOpen() || FailOpen(); }, 5);
  EXPECT_EQ(CompleteOpen(), c.completes);
  EXPECT_EQ(FailOpen(), !c.completes);
  EXPECT_NEAR(waited, c.completes ? 3.0f : 0.1f, 2 * kFrame);
  (void)t0;
}

INSTANTIATE_TEST_SUITE_P(Cases, Judging, ::testing::Values(JudgeCase{12, 12, true}, JudgeCase{11, 12, false}));

// How the level ends sets when its page opens: 3 s after a finish that reaches the target,
// 4 s after the giant is beaten (the crowd cheers first), 3 s after the giant wins.
TEST_F(PlayableCore, EachEndOpensItsPageAfterItsOwnDelay) {
  struct Case {
    const char* end;
    bool complete;
    float seconds;
  };
  const Case cases[] = {
      {"finish at the target", true, 3.0f}, {"giant beaten", true, 4.0f}, {"giant wins", false, 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    SceneManager::Reset();
    Load(4, true);
    Start();
    Run(0.5f);
    const std::string end = c.end;
    if (end == "finish at the target") {
      gm->levelTypeRef = LevelType::Normal;
      gm->PlayersCollectedCount = gm->CurrentTarget();
      gm->EndGame(Lead());
    } else if (end == "giant beaten") {
      gm->LevelCompleteCall();
    } else {
      gm->LevelFailCall();
    }
    const float waited = RunUntil([&] { return CompleteOpen() || FailOpen(); }, 6);
    EXPECT_EQ(CompleteOpen(), c.complete);
    EXPECT_EQ(FailOpen(), !c.complete);
    EXPECT_NEAR(waited, c.seconds, 2 * kFrame);
  }
}

TEST_F(PlayableCore, AttackFinishSetsTheGiantsFinalHealthFromTheCollectedCount) {
  struct Case {
    int collected;
    float health;
  };
  for (Case c : {Case{12, 0.0f}, Case{15, 0.0f}, Case{0, 1.0f}, Case{3, 0.75f}}) {
    SetUp();
    Engine fresh;  // each case is a fresh scene
    ContentPaths::SetResourceOverlay(FLOCK_TEST_COURSES);
    StaticVariables::_iUnlockedLevel = 4;
    StaticVariables::_iSelectedLevel = 4;
    ASSERT_EQ(LevelRunner::LoadGameScene(fresh), "");
    GameManager* g = GameManager::Instance.Get();
    LevelRunner::DismissTargetAndStart(fresh, LevelRunner::Options{});
    g->levelTypeRef = LevelType::EnemyAttack;
    g->LevelTargets[3] = 12;
    g->PlayersCollectedCount = c.collected;
    g->EndGame(g->Lead());
    ASSERT_TRUE(GiantEndPlayerHealthHandler::Instance);
    EXPECT_FLOAT_EQ(GiantEndPlayerHealthHandler::Instance->FinalHealthValue, c.health) << "C = " << c.collected;
    EXPECT_TRUE(g->Lead()->MoveToGiantPlayerTargetPos) << "the crowd walks to the giant";
    EXPECT_FALSE(g->gamePaused) << "an attack finish does not pause the crowd";
  }
}

TEST_F(PlayableCore, LosingTheLeadOpensTheFailPageAfterTwoPointOneSeconds) {
  Load(3, true);
  Start();
  PlayerScript* lead = Lead();
  RunUntil([&] { return !Lead() || lead->PlayerDied; }, 20);
  ASSERT_TRUE(lead->PlayerDied) << "the lead fell onto the ground volume";
  const float touched = Time::time;
  RunUntil([&] { return FailOpen(); }, 5);
  ASSERT_TRUE(FailOpen());
  EXPECT_NEAR(LevelFailHandler::Instance->OpenedAt - touched, 2.1f, 3 * kFrame);
  EXPECT_FALSE(CompleteOpen());
}

TEST_F(PlayableCore, RunnerTuningFollowsTheLevelNumber) {
  struct Case {
    int level;
    float forward, jump, strafe;
  };
  for (Case c : {Case{8, 6, 6, 4}, Case{12, 6, 6, 4}, Case{13, 6, 6, 4}, Case{14, 4, 7, 3}, Case{16, 6, 6, 4},
                 Case{1, 4, 7, 3}}) {
    SetUp();
    Engine fresh;
    StaticVariables::_iUnlockedLevel = c.level;
    StaticVariables::_iSelectedLevel = c.level;
    ASSERT_EQ(LevelRunner::LoadGameScene(fresh), "");
    PlayerScript* lead = GameManager::Instance->Lead();
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->forwardMoveSpeed, c.forward) << "level " << c.level;
    EXPECT_EQ(lead->defaultForwardMoveSpeed, c.forward);
    EXPECT_EQ(lead->jumpStrength, c.jump);
    EXPECT_EQ(lead->strafeSpeed, c.strafe);
    EXPECT_EQ(lead->defaultStrafeSpeed, c.strafe);
  }
}

}  // namespace
}  // namespace fr::test

namespace fr::test {
namespace {

TEST_F(PlayableCore, TappingContinueAndStartOnTheInterfaceStartsTheLevel) {
  Load(2, true);
  Run(1.5f);
  auto tap = [&](Vec2 canvasPoint) {  // headless, the screen is the 1080 × 1920 canvas itself
    Pointer().PressPointer(canvasPoint);
    engine.RunFrames(2, kFrame);
    Pointer().ReleasePointer(canvasPoint);
    engine.RunFrames(2, kFrame);
  };
  tap({540, 960 - 300});  // the start control, still under the target pop-up's blocker
  EXPECT_FALSE(gm->gameStarted) << "the pop-up catches taps meant for what lies under it";
  tap({540, 960 - 140});  // continue, above the start control
  Run(1.2f);
  EXPECT_FALSE(UIManager::Instance->G_TargetDisplayObj->activeSelf());
  tap({540, 960 - 300});  // start
  EXPECT_TRUE(gm->gameStarted);
  EXPECT_TRUE(UIManager::Instance->IsGameStarted);
}

struct SteerKey {
  const char* name;
  Key key;
  float sign;  // +1: to the right (world +x)
};

class KeyboardSteering : public GameScenario, public ::testing::WithParamInterface<SteerKey> {};

TEST_P(KeyboardSteering, AHeldKeySteersTheLeadOnTheRealCourseAndLettingGoStopsIt) {
  const SteerKey& c = GetParam();
  Load(3, false);
  Start();
  Run(0.5f);
  ASSERT_NE(Lead(), nullptr);
  const float start = Lead()->transform().position().x;
  Pointer().PressKey(c.key);
  Run(0.6f);
  Pointer().ReleaseKey(c.key);
  Run(0.5f);  // the keyboard axis eases back to 0 in a third of a second
  ASSERT_NE(Lead(), nullptr);
  const float moved = (Lead()->transform().position().x - start) * c.sign;
  EXPECT_GT(moved, 0.5f) << "the keyboard steers on the desktop";
  const float after = Lead()->transform().position().x;
  Run(0.5f);
  ASSERT_NE(Lead(), nullptr);
  EXPECT_NEAR(Lead()->transform().position().x, after, 0.05f) << "no steering once the key is up";
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardSteering,
                         ::testing::Values(SteerKey{"right_arrow", Key::RightArrow, 1}, SteerKey{"d", Key::D, 1},
                                           SteerKey{"left_arrow", Key::LeftArrow, -1}, SteerKey{"a", Key::A, -1}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace fr::test
