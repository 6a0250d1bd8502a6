// How a level on the real game scene goes on and ends: paused and closed from the pause menu
// with timed input, it runs on as before the pause and completes; and however its ends meet
// (the lead caught by a kill volume in the step a follower crosses the finish, or just before),
// it ends once, with one end page.
#include <string>

#include "GameScenario.h"
#include "level/EndFlag.h"
#include "platform/anim/Animator.h"
#include "platform/content/Resources.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "play/Autopilot.h"

namespace fr::test {
namespace {

class LevelFlow : public GameScenario {
 protected:
  static int Opened(bool complete) {
    if (complete) return LevelCompleteHandler::Instance ? LevelCompleteHandler::Instance->OpenCount : 0;
    return LevelFailHandler::Instance ? LevelFailHandler::Instance->OpenCount : 0;
  }
  static float AnimSpeed(PlayerScript* p) { return p && p->anim() ? p->anim()->speed : -1; }
};

// The pause control (top right of the play area) and the pause menu's close control, in screen
// pixels of the headless 1080 × 1920 screen (origin bottom-left).
constexpr const char* kPauseCloseTwice = R"(
  3.0  down 970 1690
  3.05 up   970 1690
  4.5  down 880 1270
  4.55 up   880 1270
  8.0  down 970 1690
  8.05 up   970 1690
  9.5  down 880 1270
  9.55 up   880 1270
)";

TEST_F(LevelFlow, PausedAndClosedFromThePauseMenuTheLevelRunsOnAndCompletes) {
  const InputScriptResult script = InputScript::Parse(kPauseCloseTwice);
  ASSERT_TRUE(script.ok()) << script.error;
  StaticVariables::_iUnlockedLevel = 1;
  StaticVariables::_iSelectedLevel = 1;

  // Watched frame by frame, from the start press on.
  float started = -1;
  bool pausedFrozen = false, runningAgain = false, secondPauseSeen = false, speedKept = false;
  float zAtPause = 0;
  LevelRunner::Options o;
  o.input = script.events;
  o.autopilot = 1;
  o.stop = [&] {
    GameManager* g = GameManager::Instance.Get();
    UIManager* ui = UIManager::Instance.Get();
    PlayerScript* lead = g ? g->Lead() : nullptr;
    if (!g || !ui || !lead || !g->gameStarted) return false;
    if (started < 0) started = Time::unscaledTime;
    const float t = Time::unscaledTime - started;
    if (t > 3.3f && t < 3.4f) zAtPause = lead->transform().position().z;
    if (t > 4.3f && t < 4.4f)
      pausedFrozen = g->gamePaused && ui->pauseMenu->activeSelf() && AnimSpeed(lead) == 0 &&
                     std::abs(lead->transform().position().z - zAtPause) < 1e-3f;
    if (t > 6.0f && t < 6.1f)
      runningAgain = !g->gamePaused && !ui->pauseMenu->activeSelf() && lead->canMove && AnimSpeed(lead) > 0 &&
                     lead->transform().position().z > zAtPause + 1;
    // Paused again, something pauses a second time (as a tutorial's or the finish's pause may);
    // the speed to come back to is still the running one.
    if (t > 8.5f && !secondPauseSeen && g->gamePaused) {
      secondPauseSeen = true;
      g->PauseGame();
    }
    if (t > 10.0f && t < 10.1f) speedKept = !g->gamePaused && AnimSpeed(lead) == 1.2f;
    return false;
  };
  const LevelRunResult r = LevelRunner::Play(engine, o);
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(pausedFrozen) << "the pause control froze the crowd and opened the menu";
  EXPECT_TRUE(runningAgain) << "the close control set the crowd running, the menu gone";
  EXPECT_TRUE(secondPauseSeen);
  EXPECT_TRUE(speedKept) << "after a second pause the runners run at their own speed";
  EXPECT_EQ(r.outcome, LevelOutcome::Complete) << r.Line();
  EXPECT_EQ(Opened(true), 1);
  EXPECT_EQ(Opened(false), 0);
}

TEST_F(LevelFlow, ALeadCaughtAsAFollowerCrossesTheFinishEndsTheLevelOnce) {
  struct Case {
    const char* name;
    int leadEarlier;       // frames the lead is caught before the follower crosses (< 0: after)
    const char* onlyPage;  // the page that must open, or null when either may
  };
  const Case cases[] = {{"in the same step", 0, nullptr},
                        {"the lead half a second first", 30, "fail"},
                        {"the follower a moment first", -6, "complete"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneManager::Reset();
    Random::InitState(1);
    Load(1, false);
    Start();
    engine.GetSystem<InputSystem>()->AddSource(std::make_unique<Autopilot>());
    // Play until the crowd has its target and a follower runs behind the lead.
    PlayerScript* follower = nullptr;
    RunUntil(
        [&] {
          follower = nullptr;
          for (size_t i = 1; i < gm->player.size() && !follower; ++i)
            if (PlayerScript* p = gm->player[i].Get(); p && !p->PlayerDied && p->gameObject().activeInHierarchy())
              follower = p;
          return follower && gm->PlayersCollectedCount >= gm->CurrentTarget() && Lead()->grounded;
        },
        40);
    ASSERT_NE(follower, nullptr);
    ASSERT_GE(gm->PlayersCollectedCount, gm->CurrentTarget());
    ASSERT_FALSE(gm->gameEnded);

    // The course's own finish is far ahead; a kill volume comes down on the lead and a finish
    // volume on the follower behind it.
    engine.FindObjectOfType<EndFlag>()->gameObject().SetActive(false);
    GameObject* spikes = Resources::Load("Course/SpikeStrip");
    GameObject* finish = Resources::Load("Course/EndFlag");
    ASSERT_TRUE(spikes && finish);
    const Quat none(1, 0, 0, 0);
    PlayerScript* lead = Lead();
    auto catchLead = [&] { engine.Instantiate(*spikes, lead->transform().position() + Vec3(0, -0.05f, 0.5f), none); };
    auto cross = [&] { engine.Instantiate(*finish, follower->transform().position() + Vec3(0, -0.05f, -0.3f), none); };
    if (c.leadEarlier >= 0) {
      catchLead();
      if (c.leadEarlier > 0) {
        engine.RunFrames(c.leadEarlier, kFrame);
        ASSERT_TRUE(lead->PlayerDied) << "the kill volume caught the lead";
      }
      cross();
    } else {
      cross();
      engine.RunFrames(-c.leadEarlier, kFrame);
      ASSERT_TRUE(gm->gameEnded) << "the follower crossed";
      catchLead();
    }
    engine.RunFrames(2, kFrame);
    ASSERT_TRUE(lead->PlayerDied) << "the kill volume caught the lead";
    ASSERT_FALSE(engine.FindObjectOfType<EndFlag>()) << "the follower crossed the finish (it switched itself off)";

    Run(8);
    EXPECT_EQ(Opened(true) + Opened(false), 1) << "complete " << Opened(true) << ", fail " << Opened(false);
    if (c.onlyPage) {
      EXPECT_EQ(Opened(std::string(c.onlyPage) == "complete"), 1) << c.onlyPage;
    }
    EXPECT_TRUE(gm->gameEnded);
  }
}

}  // namespace
}  // namespace fr::test
