// The confirm key (a gamepad's A, the keyboard's Enter) on the shipped menu scene: it presses
// each page's call to action, chosen by the focus rule (the throbbing control first, else the
// largest live one), never a control that is greyed or covered by the page on top.
#include <string>

#include "MenuFixture.h"
#include "level/ControllerFocus.h"
#include "platform/content/SceneManager.h"

namespace fr::test {
namespace {

class ControllerFocusTest : public MenuScenario {
 protected:
  void SetUp() override {
    MenuScenario::SetUp();
    ControllerFocus::Install(*engine);
  }
  static std::string FocusedCall() {
    Button* b = ControllerFocus::Focused();
    return b ? b->onClick : "<none>";
  }
  void Confirm() {
    InputInjector& keys = engine->GetSystem<InputSystem>()->injector();
    keys.PressKey(Key::Return);
    keys.ReleaseKey(Key::Return);
    Run(1.0f);
  }
};

TEST_F(ControllerFocusTest, TheConfirmKeyPressesEachPagesCallToAction) {
  Load("MenuScene");
  Run(2.0f);
  // The start page: Play, the largest control, over the small shop, settings and ad buttons.
  EXPECT_EQ(FocusedCall(), "PlayBtnClick");

  // A greyed control is passed over for the next live one.
  Button* play = ControllerFocus::Focused();
  ASSERT_NE(play, nullptr);
  play->interactable = false;
  EXPECT_NE(ControllerFocus::Focused(), play);
  play->interactable = true;

  Confirm();
  Run(3.0f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "InGameFinal") << "Enter pressed Play";
  // The level's target pop-up covers its interface: its Continue, not the level's own controls.
  EXPECT_EQ(FocusedCall(), "MoveTargetPop");
}

}  // namespace
}  // namespace fr::test
