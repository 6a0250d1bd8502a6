// The pages' entrances as the content sets them, together with what the pages' own code
// animates: the complete page's stars pop in with their bursts and its side buttons pop in
// beside a Next that is dimmed until live; the in-level start control throbs; skip and retry
// pop in as the target pop-up leaves; the pause menu's buttons wobble while time is stopped.
#include <gtest/gtest.h>

#include "endpages/EndPageScenario.h"
#include "menus/ButtonAnimation.h"
#include "menus/FadeEffectHandler.h"
#include "menus/LoopScaleTweenAnim.h"
#include "menus/ScaleTweenAnim.h"
#include "menus/StartAnim.h"
#include "platform/core/Time.h"

namespace fr::test {
namespace {

class PageEntrance : public EndPageScenario {
 protected:
  void TearDown() override {
    Time::timeScale = 1;
    EndPageScenario::TearDown();
  }
  GameObject* Child(const Ref<GameObject>& page, const std::string& path) {
    Transform* t = page->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  static float ScaleX(const GameObject* o) { return o->transform().localScale.x; }
};

TEST_F(PageEntrance, EarnedStarsPopInWithTheirBurstsAndTheSideButtonsFollow) {
  Complete(2, 2, 0);
  std::array<GameObject*, 3> star{};
  for (size_t i = 0; i < 3; ++i) star[i] = lc->stars[i].Get();
  GameObject* retry = Child(lc->LCObj, "Retry");
  GameObject* like = Child(lc->LCObj, "Like");
  ASSERT_TRUE(star[0] && star[1] && star[2] && retry && like);
  EXPECT_FALSE(star[2]->activeSelf()) << "two stars earned";

  RunToPage(0.25f);
  EXPECT_EQ(ScaleX(star[0]), 0) << "not before its burst";
  EXPECT_EQ(ScaleX(star[1]), 0);
  EXPECT_EQ(ScaleX(retry), 0);
  RunToPage(0.6f);
  EXPECT_GT(ScaleX(star[0]), 0.3f) << "the first star comes with its burst";
  EXPECT_TRUE(Shown(lc->starsEffects[0]));
  EXPECT_EQ(ScaleX(star[1]), 0);
  RunToPage(1.3f);
  for (GameObject* o : {star[0], star[1], retry, like}) EXPECT_NEAR(ScaleX(o), 1, 0.01f) << o->name;

  // Retry and like can be pressed while Next is still dead; Next comes alive at 3.5 s.
  EXPECT_FALSE(lc->NextBtn->interactable);
  RunToPage(3.6f);
  EXPECT_TRUE(lc->NextBtn->interactable);
  EXPECT_TRUE(Tap(retry));
}

TEST_F(PageEntrance, TheMagicBoxFadesInOverThePageAndAStarFliesIntoItsChest) {
  StaticVariables::_iStarsCollected = 18;
  StaticVariables::_iStarsPrevCollected = 18;
  Complete(2, 0, 0);
  RunToPage(4.05f);
  MagicBoxHandler* box = MagicBoxHandler::Instance.Get();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(Shown(box->MagicBoxObj));
  GameObject* star = box->StarOutAnimObj.Get();
  GameObject* chest = &box->MagicBoxAnimator->gameObject();
  ASSERT_TRUE(star && star->GetComponent<StartAnim>());
  EXPECT_TRUE(star->GetComponent<StartAnim>()->StartMovement);
  RunToPage(5.2f);
  EXPECT_LT(glm::distance(Vec2(star->transform().localPosition), Vec2(chest->transform().localPosition)), 60)
      << "the star ends in the chest, where it has risen to";
  EXPECT_NEAR(ScaleX(star), 0.4f, 1e-3);
  EXPECT_NEAR(ScaleX(chest), 1, 1e-3) << "the chest keeps its size";
  Image* backdrop = box->MagicBoxObj->GetComponent<Image>();
  ASSERT_NE(box->MagicBoxObj->GetComponent<FadeEffectHandler>(), nullptr);
  EXPECT_NEAR(backdrop->color.a, 0.97f, 1e-3) << "covers the complete page";
  // The box's own pages still work: a tap on the chest spends six stars.
  EXPECT_TRUE(Tap(box->MagicBoxClickTriggerButton->gameObject()));
  Run(0.5f);
  EXPECT_EQ(StaticVariables::_iStarsCollected, 12);
}

TEST_F(PageEntrance, StartThrobsAndSkipAndRetryPopInAsTheTargetPopUpLeaves) {
  Load(1, false);
  UIManager& ui = *UIManager::Instance;
  GameObject* start = ui.gameStartButton.Get();
  ASSERT_NE(start->GetComponent<LoopScaleTweenAnim>(), nullptr);
  float low = 10, high = 0;
  for (int f = 0; f < 90; ++f) {
    engine.Frame(kFrame);
    low = std::min(low, ScaleX(start));
    high = std::max(high, ScaleX(start));
  }
  EXPECT_NEAR(low, 1, 0.02f);
  EXPECT_NEAR(high, 1.08f, 0.02f);

  Run(0.3f);
  ui.MoveTargetPop();
  Run(1.05f);  // the pop-up has gone: skip and retry are shown and growing
  ASSERT_TRUE(Shown(ui.SkipBtn) && Shown(ui.RetryBtn));
  EXPECT_LT(ScaleX(ui.SkipBtn.Get()), 0.99f);
  Run(0.5f);
  EXPECT_NEAR(ScaleX(ui.SkipBtn.Get()), 1, 0.01f);
  EXPECT_NEAR(ScaleX(ui.RetryBtn.Get()), 1, 0.01f);
}

TEST_F(PageEntrance, PauseMenuButtonsWobbleWhileTimeIsStopped) {
  Load(1, false);
  Start();
  UIManager& ui = *UIManager::Instance;
  ASSERT_TRUE(Tap(Child(ui.PlayAreaControlsCanvas, "PauseButton")));
  engine.RunFrames(20, kFrame);
  GameObject* resume = Child(ui.pauseMenu, "Box/Resume");
  ASSERT_NE(resume, nullptr);
  ASSERT_TRUE(Shown(ui.pauseMenu));
  ASSERT_NE(resume->GetComponent<ButtonAnimation>(), nullptr);
  Time::timeScale = 0;  // a stopped clock: only what ignores it moves
  const CanvasViewport view = CanvasViewport::Fit(Input::screenWidth(), Input::screenHeight());
  const Vec2 p = view.ToScreen(resume->GetComponentInParent<Canvas>()->CentreOf(*resume));
  Pointer().PressPointer(p);
  float low = 1;
  for (int f = 0; f < 20; ++f) {
    engine.Frame(kFrame);
    low = std::min(low, ScaleX(resume));
  }
  EXPECT_LT(low, 0.95f) << "the pressed button dips";
  Pointer().ReleasePointer(p);
  engine.RunFrames(40, kFrame);
  EXPECT_NEAR(ScaleX(resume), 1, 1e-3) << "and settles back";
}

}  // namespace
}  // namespace fr::test
