// A game controller made in software (SDL's virtual joystick) plugged into the real window under
// Xvfb, on the real game scene of level 1: its events come through SDL's controller API like a
// real pad's. The stick steers the crowd both ways; A presses the page's focused control (the
// target pop-up's Continue, then TAP TO START) and, once the level is in play, only jumps; Start
// pauses and resumes; B is the back key; unplugging lets go of what the pad held.
#include <gtest/gtest.h>

#include "level/ControllerFocus.h"
#include "level/GameManager.h"
#include "level/UIManager.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/VirtualGamepad.h"
#include "platform/ui/Button.h"
#include "play/LevelRunner.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"
#include "render/XvfbWindowTest.h"
#include "runners/PlayerScript.h"

using namespace fr;

namespace {

class GamepadWindowTest : public test::XvfbWindowTest {
 protected:
  void SetUp() override {
    XvfbWindowTest::SetUp();
    if (NotSetUp()) return;
    Open(270, 480);  // small: software GL draws every frame
    if (NotSetUp()) return;
    RegisterGameTypes();
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
    SceneManager::Reset();
    StaticVariables::_iUnlockedLevel = 1;
    StaticVariables::_iSelectedLevel = 1;
    // Wired as the desktop host wires a window: its events are the input, the focus presses.
    InputSystem& input = InputSystem::Install(*engine_);
    input.AddSource(window_.CreateInputSource());
    input.SetScreenSize(window_.pixelWidth(), window_.pixelHeight());
    ControllerFocus::Install(*engine_);
    ASSERT_EQ(LevelRunner::LoadGameScene(*engine_), "");
    std::string error;
    ASSERT_TRUE(pad_.Attach(&error)) << error;
    engine_->RunFrames(2);
    ASSERT_EQ(window_.gamepadCount(), 1) << "the window opened the pad when it was plugged in";
  }
  void TearDown() override {
    pad_.Detach();
    XvfbWindowTest::TearDown();
  }
  /// Presses and releases a pad button, a few frames each way.
  void Press(PadButton b) {
    pad_.SetButton(b, true);
    engine_->RunFrames(3);
    pad_.SetButton(b, false);
    engine_->RunFrames(3);
  }
  static GameManager& Game() { return *GameManager::Instance.Get(); }
  static float LeadX() { return Game().player[0].Get()->transform().position().x; }

  VirtualGamepad pad_;
};

TEST_F(GamepadWindowTest, APressesThePagesControlsAndStartPausesButInPlayAOnlyJumps) {
  engine_->RunSeconds(1.5f);  // the target pop-up is up, its Continue live
  UIManager& ui = *UIManager::Instance.Get();
  ASSERT_TRUE(ui.G_Continue->activeInHierarchy());
  EXPECT_EQ(ControllerFocus::Focused(), ui.G_Continue->GetComponent<Button>()) << "Continue is the only control";
  Press(PadButton::South);
  engine_->RunSeconds(1.5f);
  EXPECT_FALSE(Game().gameStarted);
  ASSERT_TRUE(ui.gameStartButton->activeInHierarchy()) << "Continue took the target pop-up away";

  Press(PadButton::South);
  engine_->RunSeconds(0.5f);
  ASSERT_TRUE(Game().gameStarted) << "A pressed TAP TO START";
  EXPECT_EQ(ControllerFocus::Focused(), nullptr) << "in play nothing has the focus";

  // In play, A is the jump only: the pause and settings controls are not pressed.
  Press(PadButton::South);
  engine_->RunSeconds(0.3f);
  EXPECT_FALSE(Game().gamePaused);

  Press(PadButton::Start);
  engine_->RunSeconds(0.5f);
  EXPECT_TRUE(Game().gamePaused) << "Start pressed the pause control";
  EXPECT_TRUE(ui.pauseMenu->activeInHierarchy());
  Press(PadButton::Start);
  engine_->RunSeconds(0.8f);
  EXPECT_FALSE(Game().gamePaused) << "Start on the pause menu resumed";
}

TEST_F(GamepadWindowTest, TheLeftStickSteersTheCrowdBothWaysAndLetsGoWhenUnplugged) {
  LevelRunner::DismissTargetAndStart(*engine_, LevelRunner::Options{});
  engine_->RunSeconds(0.5f);
  const float x0 = LeadX();
  pad_.SetLeftStickX(1.0f);
  engine_->RunSeconds(0.8f);
  const float x1 = LeadX();
  EXPECT_NE(Input::GetAxis("Horizontal"), 0.0f);
  pad_.SetLeftStickX(-1.0f);
  engine_->RunSeconds(1.2f);
  const float x2 = LeadX();
  EXPECT_GT(std::fabs(x1 - x0), 0.5f) << "the stick one way moved the lead sideways";
  EXPECT_GT(std::fabs(x2 - x1), 0.5f) << "and the other way back";
  EXPECT_LT((x1 - x0) * (x2 - x1), 0.0f) << "in opposite directions";

  // A stick resting inside the dead zone steers nothing; an unplugged pad lets go of its stick.
  pad_.SetLeftStickX(0.1f);
  engine_->RunFrames(3);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  pad_.SetLeftStickX(1.0f);
  engine_->RunFrames(3);
  ASSERT_NE(Input::GetAxis("Horizontal"), 0.0f);
  pad_.Detach();
  engine_->RunFrames(3);
  EXPECT_EQ(window_.gamepadCount(), 0);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "unplugged, the pad no longer steers";
}

}  // namespace
