// The in-level interface on the real game scene, driven by taps where its controls are drawn:
// the target pop-up and start, the counter and its "+N", the star bar, settings and time,
// the pause menu and its confirmation pop-up, skip with and without an ad manager, retry, and
// the loading scene that opens the game scene.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameScenario.h"
#include "ads/AdManager.h"
#include "ads/AllAdsHandler.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/CanvasPainter.h"
#include "platform/render/CanvasViewport.h"
#include "platform/services/AdMobSdk.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/SettingsPageHandler.h"
#include "runners/ChangeAnimator.h"

namespace fr::test {
namespace {

class InGameUi : public GameScenario {
 protected:
  void TearDown() override {
    Time::timeScale = 1;
    GameScenario::TearDown();
  }
  UIManager& Ui() const { return *UIManager::Instance; }
  GameObject* Find(const std::string& path) const {
    for (const auto& root : engine.Roots())
      if (path.rfind(root->name + "/", 0) == 0)
        if (Transform* t = root->transform().Find(path.substr(root->name.size() + 1))) return &t->gameObject();
    return nullptr;
  }
  /// A finger on the centre of `control` as drawn: down, two frames, up, two frames.
  void Tap(GameObject* control) {
    ASSERT_NE(control, nullptr);
    Canvas* canvas = control->GetComponentInParent<Canvas>();
    ASSERT_NE(canvas, nullptr) << control->Path();
    const Vec2 p =
        CanvasViewport::Fit(Input::screenWidth(), Input::screenHeight()).ToScreen(canvas->CentreOf(*control));
    Pointer().PressPointer(p);
    engine.RunFrames(2, kFrame);
    Pointer().ReleasePointer(p);
    engine.RunFrames(2, kFrame);
  }
  /// Lets a window that just opened play its entrance (on the real clock) before the next tap.
  void Settle() { engine.RunFrames(18, kFrame); }
  /// Continue, and the 1 s the pop-up takes to leave.
  void DismissTarget() {
    Run(1.7f);
    Tap(Ui().G_Continue.Get());
    Run(1.1f);
  }
  static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
};

TEST_F(InGameUi, TargetPopUpComesInThenContinueAndStartBeginTheLevel) {
  Load(1, false);
  UIManager& ui = Ui();
  EXPECT_TRUE(Shown(ui.G_TargetDisplayObj));
  EXPECT_TRUE(Shown(ui.G_TargetDisplayTouchRestrictObj));
  EXPECT_FALSE(Shown(ui.SkipBtn) || Shown(ui.RetryBtn) || Shown(ui.SkipLevelPop));
  EXPECT_TRUE(Shown(ui.PlayAreaUI_Canvas) && Shown(ui.PlayAreaControlsCanvas));
  EXPECT_FALSE(Shown(ui.EndUIBG) || Shown(ui.EndUICamera));
  EXPECT_EQ(ui.T_PlayAreaLevelNo->text, "LEVEL 1");

  // The player's character stands on the pop-up's box in its display pose.
  ChangeAnimator* model = ui.G_TargetPopBox->GetComponentInChildren<ChangeAnimator>();
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->IsUpgradePage);
  EXPECT_EQ(model->transform().localScale, Vec3(80));
  EXPECT_EQ(model->transform().localPosition, Vec3(-180, -80, -20));

  // The box drops in from 1000 after 0.2 s over 1 s; continue grows in after 1.2 s.
  GameObject& box = *ui.G_TargetPopBox;
  GameObject& cont = *ui.G_Continue;
  EXPECT_NEAR(box.transform().localPosition.y, 1000, 1);
  EXPECT_NEAR(cont.transform().localScale.x, 0, 1e-3);
  Run(1.3f);
  EXPECT_NEAR(box.transform().localPosition.y, 0, 25) << "settled (spring)";
  EXPECT_LT(cont.transform().localScale.x, 1);
  Run(0.4f);
  EXPECT_NEAR(cont.transform().localScale.x, 1, 1e-3);

  // The blocker keeps the start control from being pressed under the pop-up.
  Tap(ui.gameStartButton.Get());
  EXPECT_FALSE(ui.IsGameStarted);
  EXPECT_FALSE(gm->gameStarted);

  Tap(ui.G_Continue.Get());
  Run(0.8f);
  EXPECT_TRUE(Shown(ui.G_TargetDisplayObj)) << "the pop-up takes 1 s to leave";
  Run(0.3f);
  EXPECT_FALSE(Shown(ui.G_TargetDisplayObj) || Shown(ui.G_TargetDisplayTouchRestrictObj) || Shown(ui.G_Continue));
  EXPECT_TRUE(Shown(ui.SkipBtn) && Shown(ui.RetryBtn));

  const float z0 = Lead()->transform().position().z;
  Run(1);
  EXPECT_NEAR(Lead()->transform().position().z, z0, 1e-3) << "nobody runs before start";
  Tap(ui.gameStartButton.Get());
  EXPECT_TRUE(ui.IsGameStarted);
  EXPECT_TRUE(gm->gameStarted);
  EXPECT_FALSE(Shown(ui.handUI) || Shown(ui.gameStartButton));
  Run(1);
  EXPECT_GT(Lead()->transform().position().z, z0 + 1);
}

/// Where `o` is drawn on its canvas: `size` around its centre, at its own and its parents' scales.
CanvasRect DrawnRect(const GameObject& o, Vec2 size) {
  const Canvas* canvas = o.GetComponentInParent<Canvas>();
  Vec2 scale(1, 1);
  for (const GameObject* p = &o; p && p != &canvas->gameObject(); p = p->parent())
    scale *= Vec2(p->transform().localScale);
  const Vec2 c = canvas->CentreOf(o), s = size * scale;
  return {c.x - s.x / 2, c.y - s.y / 2, s.x, s.y};
}
bool Overlap(const CanvasRect& a, const CanvasRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool Within(const CanvasRect& in, const CanvasRect& out) {
  return in.x >= out.x - 1 && in.y >= out.y - 1 && in.x + in.width <= out.x + out.width + 1 &&
         in.y + in.height <= out.y + out.height + 1;
}

TEST_F(InGameUi, TheTargetPopUpAsksForTheLevelsGoalOnItsBoxAndLeavesTapToStartInSight) {
  struct Case {
    int level;
    const char *title, *number, *desc;  // number "" : the level's target
  };
  const std::vector<Case> cases = {
      {1, "COLLECT", "", "PLAYERS"},
      {7, "RACE", "TOP 3", "FINISH IN THE FIRST THREE"},  // a race: a place, not a crowd
      {10, "COLLECT", "", "PLAYERS TO KILL GIANT ENEMY"},
      {12, "COLLECT", "", "PLAYERS AND KILL GIANT ENEMY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Load(c.level, false);
    Run(1.7f);  // the box has dropped in and CONTINUE has grown
    UIManager& ui = Ui();
    ASSERT_TRUE(ui.T_TargetTitle) << "the pop-up's title is the interface's";
    EXPECT_EQ(ui.T_TargetTitle->text, c.title);
    EXPECT_EQ(ui.T_TargetCount->text, *c.number ? std::string(c.number) : std::to_string(gm->CurrentTarget()));
    EXPECT_EQ(ui.T_Desc->text, c.desc);

    // Every word stays on the box, as drawn.
    const CanvasRect box = DrawnRect(*ui.G_TargetPopBox, ui.G_TargetPopBox->GetComponent<Image>()->size);
    for (const Text* t : {ui.T_TargetTitle.Get(), ui.T_TargetCount.Get(), ui.T_Desc.Get()}) {
      const TextFit& f = t->Fitted();
      const CanvasRect ink = DrawnRect(t->gameObject(), CanvasPainter::MeasureText(f.text, f.fontSize, t->bold));
      EXPECT_TRUE(Within(ink, box)) << "\"" << t->text << "\" runs off the pop-up";
    }
    // TAP TO START, at its largest throb, is covered by neither the box nor CONTINUE.
    GameObject& start = *ui.gameStartButton;
    const CanvasRect startRect = DrawnRect(start, start.GetComponent<Image>()->size * 1.08f);
    EXPECT_FALSE(Overlap(box, startRect)) << "the pop-up covers TAP TO START";
    EXPECT_FALSE(Overlap(DrawnRect(*ui.G_Continue, ui.G_Continue->GetComponent<Image>()->size), startRect))
        << "CONTINUE covers TAP TO START";
    SceneManager::Reset();
  }
}

// The one help box shown says what the level's kind needs, and its words stay on it.
TEST_F(InGameUi, TheHelpBoxSaysWhatTheLevelKindNeeds) {
  struct Case {
    int level, box;  // box: 1..4, the help box shown
    const char* words;
  };
  const std::vector<Case> cases = {
      {1, 1, "COLLECT THE RUNNERS"},
      {7, 2, "FINISH IN THE FIRST THREE"},
      {10, 1, "COLLECT RUNNERS TO BEAT THE GIANT"},  // a giant fight shares the collecting box
      {12, 3, "COLLECT RUNNERS AND COINS"},          // a bonus level has no giant
      {9, 4, "COLLECT THE GROUP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Load(c.level, false);
    Run(1.0f);  // the box has slid in
    UIManager& ui = Ui();
    const std::array<GameObject*, 4> boxes = {ui.G_HelpBoxType1.Get(), ui.G_HelpBoxType2.Get(), ui.G_HelpBoxType3.Get(),
                                              ui.G_HelpBoxType4.Get()};
    for (int b = 1; b <= 4; ++b) {
      ASSERT_TRUE(boxes[size_t(b - 1)]);
      EXPECT_EQ(boxes[size_t(b - 1)]->activeInHierarchy(), b == c.box) << "help box " << b;
    }
    GameObject& box = *boxes[size_t(c.box - 1)];
    const Text* t = box.transform().Find("HelpText")->gameObject().GetComponent<Text>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, c.words);
    const TextFit& f = t->Fitted();
    const CanvasRect ink = DrawnRect(t->gameObject(), CanvasPainter::MeasureText(f.text, f.fontSize, t->bold));
    EXPECT_TRUE(Within(ink, DrawnRect(box, box.GetComponent<Image>()->size)))
        << "\"" << t->text << "\" runs off its box";
    SceneManager::Reset();
  }
}

TEST_F(InGameUi, JoinsShowOnTheCounterAndInThePlusPopUp) {
  Load(2, true);
  UIManager& ui = Ui();
  Start();
  RunUntil([&] { return gm->PlayersCollectedCount >= 1; }, 20);
  ASSERT_GE(gm->PlayersCollectedCount, 1);
  const int shownBefore = gm->PlayersCollectedCount;
  Run(0.25f);
  EXPECT_TRUE(ui.T_CollectCount->gameObject().activeInHierarchy());
  const std::string& plus = ui.T_CollectCount->text;
  ASSERT_EQ(plus.substr(0, 1), "+");
  // Every join since the first is in the badge, joins less than 0.2 s apart shown together.
  EXPECT_EQ(plus, "+" + std::to_string(gm->PlayersCollectedCount - shownBefore + 1));
  EXPECT_GE(gm->PlayersCollectedCount, shownBefore);
  EXPECT_EQ(ui.T_PlayerTargetCount->text,
            std::to_string(gm->PlayersCollectedCount) + "/" + std::to_string(gm->CurrentTarget()));
}

// Joins at set gaps, before start so that no runner of the course joins in between: each
// group of joins less than 0.2 s apart shows once, 0.2 s after its last join, as "+" and the
// group's size beside the new collected/target count.
TEST_F(InGameUi, EachGroupOfJoinsShowsItsSizeOnceOnTheBadge) {
  struct Case {
    const char* name;
    std::vector<float> gaps;         // seconds before each join after the first
    std::vector<std::string> shown;  // the badge at each showing, in order
  };
  const Case cases[] = {
      {"one join", {}, {"+1"}},
      {"three joins 0.1 s apart", {0.1f, 0.1f}, {"+3"}},
      {"two joins 0.3 s apart", {0.3f}, {"+1", "+1"}},
      {"two close, then one after 0.5 s", {0.15f, 0.5f}, {"+2", "+1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneManager::Reset();
    Load(1, false);
    UIManager& ui = Ui();
    std::vector<std::string> shown;
    std::string counter = ui.T_PlayerTargetCount->text;
    // The counter's text changes only when a group is shown; note the badge each time it does.
    auto run = [&](float seconds) {
      for (float t = 0; t + kFrame / 2 < seconds; t += kFrame) {
        engine.Frame(kFrame);
        if (ui.T_PlayerTargetCount->text == counter) continue;
        counter = ui.T_PlayerTargetCount->text;
        shown.push_back(ui.T_CollectCount->text);
      }
    };
    gm->AddPlayerCollectCount();
    for (float gap : c.gaps) {
      run(gap);
      gm->AddPlayerCollectCount();
    }
    run(0.15f);
    EXPECT_EQ(shown.size() + 1, c.shown.size()) << "the last group waits 0.2 s after its last join";
    run(0.1f);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(counter, std::to_string(1 + c.gaps.size()) + "/" + std::to_string(gm->CurrentTarget()));
    EXPECT_TRUE(ui.T_CollectCount->gameObject().activeInHierarchy());
  }
}

// A showing swells the counter panel from 1 to 1.5 and punches it for 1 s about that size, on
// the real clock, so the pulse plays out while time stands still.
TEST_F(InGameUi, AJoinPulsesTheCounterPanelAlsoWhileTimeStandsStill) {
  Load(1, false);
  Transform& panel = Ui().T_PlayerTargetCount->gameObject().parent()->transform();
  EXPECT_FLOAT_EQ(panel.localScale.x, 1) << "no pulse before a join";
  gm->AddPlayerCollectCount();
  RunUntil([&] { return panel.localScale.x > 1.2f; }, 0.5f);
  EXPECT_NEAR(panel.localScale.x, 1.5f, 0.31f) << "swollen at the showing";
  Time::timeScale = 0;
  float widest = 0;
  for (int i = 0; i < 40; ++i) {  // 2/3 s of frames with time stopped
    engine.Frame(kFrame);
    widest = std::max(widest, std::abs(panel.localScale.x - 1.5f));
  }
  EXPECT_GT(widest, 0.05f) << "the punch moves the panel with time stopped";
  EXPECT_LE(widest, 0.3f + 1e-4f) << "by at most the punch's 0.3";
  EXPECT_FLOAT_EQ(panel.localScale.z, 1.5f) << "the punch leaves z alone";
  engine.RunFrames(40, kFrame);
  EXPECT_NEAR(panel.localScale.x, 1.5f, 1e-3f) << "the punch ends where it began";
  EXPECT_NEAR(panel.localScale.y, 1.5f, 1e-3f);
}

TEST_F(InGameUi, TheWholeCounterIsHiddenInRacesAndBonusLevelsAndShownElsewhere) {
  struct Case {
    int level;
    const char* kind;
    bool shown;
  };
  const Case cases[] = {{1, "Normal", true},
                        {7, "Race", false},
                        {9, "Group", true},
                        {10, "EnemyAttack", true},
                        {12, "BonusLevel", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SceneManager::Reset();
    Load(c.level, false);
    UIManager& ui = Ui();
    ASSERT_EQ(EnumNames<LevelType>::names[size_t(gm->levelTypeRef)], std::string(c.kind));
    EXPECT_EQ(Shown(ui.G_CharacterCountObj), c.shown) << "the frame";
    EXPECT_EQ(ui.T_PlayerTargetCount->gameObject().activeInHierarchy(), c.shown) << "collected/target";
    EXPECT_EQ(Shown(Ref<GameObject>(Find("UI/PlayAreaUI_Canvas/CharacterCount/RunnerIcon"))), c.shown)
        << "the runner icon";
    // A join shows "+N": on the counter where it is shown, nowhere where it is hidden.
    gm->AddPlayerCollectCount();
    Run(0.25f);
    EXPECT_EQ(ui.T_CollectCount->gameObject().activeInHierarchy(), c.shown) << "the +N badge";
  }
}

TEST_F(InGameUi, StarBarRisesInHalfASecondToItsMarkForEachStar) {
  Load(1, false);
  UIManager& ui = Ui();
  EXPECT_EQ(ui.StarFillBar->fillAmount, 0);
  struct Step {
    int stars;
    float from, to;
  };
  const Step steps[] = {{1, 0, 0.4f}, {2, 0.4f, 0.68f}, {3, 0.68f, 1.0f}, {4, 1.0f, 1.0f}};
  for (const Step& s : steps) {
    gm->CollectedStarsCount = s.stars;
    ui.StarCollectBarAnim();
    Run(0.25f);
    EXPECT_NEAR(ui.StarFillBar->fillAmount, (s.from + s.to) / 2, 0.03f) << s.stars << " stars: linear";
    Run(0.3f);
    EXPECT_FLOAT_EQ(ui.StarFillBar->fillAmount, s.to) << s.stars << " stars";
    EXPECT_FLOAT_EQ(ui.StarFillAmount, s.to);
  }
}

TEST_F(InGameUi, SettingsStopTimeOnlyOnceStartedAndThePageTakesTheTaps) {
  Load(1, false);
  UIManager& ui = Ui();
  SettingsPageHandler* page = SettingsPageHandler::Instance.Get();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(Shown(page->SettingsObj));
  DismissTarget();
  GameObject* settingsButton = Find("UI/PlayAreaControlsCanvas/SettingsButton");
  GameObject* close = Find("SettingsPage/SettingsObj/Box/Close");

  Tap(settingsButton);
  EXPECT_TRUE(Shown(page->SettingsObj));
  EXPECT_EQ(Time::timeScale, 1) << "before start the settings do not stop time";
  Settle();
  Tap(close);
  EXPECT_FALSE(Shown(page->SettingsObj));

  Tap(ui.gameStartButton.Get());
  ASSERT_TRUE(ui.IsGameStarted);
  Tap(settingsButton);
  EXPECT_EQ(Time::timeScale, 0);
  const float t = Time::time;
  Settle();
  const float z = Lead()->transform().position().z;
  engine.RunFrames(60, kFrame);
  EXPECT_EQ(Time::time, t);
  EXPECT_EQ(Lead()->transform().position().z, z);

  // The page lies over the play area: a tap where retry is drawn stays on the page.
  Tap(ui.RetryBtn.Get());
  EXPECT_EQ(GameManager::Instance.Get(), gm) << "the level was not restarted";
  const int sound = StaticVariables::SoundOnOff;
  Tap(Find("SettingsPage/SettingsObj/Box/SoundsButton"));
  EXPECT_NE(int(StaticVariables::SoundOnOff), sound);
  EXPECT_EQ(Shown(page->G_Sounds_On), StaticVariables::SoundOnOff == 1);
  EXPECT_NE(Shown(page->G_Sounds_On), Shown(page->G_Sounds_Off));

  Tap(close);
  EXPECT_EQ(Time::timeScale, 1);
  Run(0.5f);
  EXPECT_GT(Lead()->transform().position().z, z);
}

TEST_F(InGameUi, PauseMenuFreezesTheCrowdAndItsPopUpAsksBeforeLeaving) {
  Load(1, false);
  UIManager& ui = Ui();
  DismissTarget();
  GameObject* pause = Find("UI/PlayAreaControlsCanvas/PauseButton");

  // Paused and resumed before the start, the runners still wait for it.
  Tap(pause);
  EXPECT_TRUE(Shown(ui.pauseMenu));
  Settle();
  Tap(Find("UI/PauseMenu/Box/Resume"));
  Run(0.25f);
  EXPECT_FALSE(Shown(ui.pauseMenu));
  EXPECT_FALSE(Lead()->canMove);

  Tap(ui.gameStartButton.Get());
  Run(0.5f);
  Tap(pause);
  Settle();
  EXPECT_TRUE(gm->gamePaused);
  EXPECT_FALSE(Lead()->canMove);
  const float z = Lead()->transform().position().z;
  Run(0.5f);
  EXPECT_NEAR(Lead()->transform().position().z, z, 1e-3);

  Tap(Find("UI/PauseMenu/Box/MainMenu"));
  Settle();
  EXPECT_TRUE(Shown(ui.popUpMessageWindow));
  EXPECT_EQ(ui.popUpText->text, "You Will Lose Any Unsaved Progress!");
  Tap(Find("UI/PopUpMessageWindow/Box/No"));
  EXPECT_TRUE(Shown(ui.popUpMessageWindow)) << "the window plays its way out first";
  Run(0.25f);
  EXPECT_FALSE(Shown(ui.popUpMessageWindow));
  EXPECT_TRUE(Shown(ui.pauseMenu));

  Tap(Find("UI/PauseMenu/Box/MainMenu"));
  Settle();
  Tap(Find("UI/PauseMenu/Box/Resume"));  // the pop-up covers it: nothing happens
  EXPECT_TRUE(gm->gamePaused);
  ui.ResumeGame();  // resuming with the pop-up up closes it too
  Run(0.25f);
  EXPECT_FALSE(Shown(ui.pauseMenu) || Shown(ui.popUpMessageWindow));
  EXPECT_FALSE(gm->gamePaused);
  EXPECT_TRUE(Lead()->canMove);
  Run(0.5f);
  EXPECT_GT(Lead()->transform().position().z, z + 0.5f);

  // Yes leaves for the first scene. The configuration it fetches goes nowhere.
  AdManager::OverrideConfigServer("http://127.0.0.1:9/");
  Tap(pause);
  Settle();
  Tap(Find("UI/PauseMenu/Box/MainMenu"));
  Settle();
  Tap(Find("UI/PopUpMessageWindow/Box/Yes"));
  engine.RunFrames(2, kFrame);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "FirstScene");
  AdManager::OverrideConfigServer("");
}

TEST_F(InGameUi, ResumeAfterTheLevelHasEndedLeavesTheCrowdFrozen) {
  Load(1, false);
  DismissTarget();
  Tap(Ui().gameStartButton.Get());
  Run(0.5f);
  Tap(Find("UI/PlayAreaControlsCanvas/PauseButton"));
  Settle();
  gm->MainPlayerDestroy_EndGame();  // the level ends while the menu is up
  Tap(Find("UI/PauseMenu/Box/Resume"));
  Run(0.25f);
  EXPECT_FALSE(Shown(Ui().pauseMenu));
  EXPECT_TRUE(gm->gamePaused);
  EXPECT_FALSE(Lead()->canMove);
}

TEST_F(InGameUi, MainMenuAfterStartUpOpensTheMenuRatherThanTheSplashAgain) {
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  AdManager::OverrideConfigServer("http://127.0.0.1:9/");
  auto root = engine.CreateDetached("AdManager");
  AdManager* ads = root->AddComponent<AdManager>();
  ads->IsMenuLoaded = true;  // this run's start-up already opened the menu
  engine.Adopt(std::move(root));
  Load(1, false);
  Ui().GoToMainMenu();
  Run(5);  // the first scene would give up on its start-up wait by now
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MenuScene");
  AdManager::OverrideConfigServer("");
}

TEST_F(InGameUi, SkipWithoutAnAdManagerAdvancesOnceAndLoadsTheNextLevel) {
  struct Case {
    int level, next;
  };
  for (const Case c : {Case{5, 6}, Case{65, 65}}) {
    SCOPED_TRACE(c.level);
    ASSERT_EQ(AdManager::instance, nullptr);
    Load(c.level, false);
    DismissTarget();
    Tap(Ui().SkipBtn.Get());
    // The notice covers the button, but a second press that gets through (the same frame, or
    // another binding) must not skip a second level.
    Ui().PlayAreaSkipBtnClick();
    EXPECT_TRUE(Shown(Ui().SkipLevelPop));
    EXPECT_EQ(int(StaticVariables::_iUnlockedLevel), c.next);
    EXPECT_EQ(int(StaticVariables::_iSelectedLevel), c.next);
    Run(1.8f);
    EXPECT_EQ(GameManager::Instance.Get(), gm) << "the notice shows for 2 s";
    Run(0.3f);
    GameManager* next = GameManager::Instance.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, gm);
    EXPECT_EQ(next->CurrentLevel, c.next);
    EXPECT_FALSE(Shown(Ui().SkipLevelPop));
  }
}

TEST_F(InGameUi, SkipWithAnAdManagerWaitsForTheVideoAndAdvancesWhateverItsResult) {
  struct Case {
    const char* name;
    float closeAfter;  // below 0: watched to the end
  };
  for (const Case c : {Case{"watched", -1}, Case{"closed early", 1}}) {
    SCOPED_TRACE(c.name);
    SceneManager::Reset();
    TestAdSystem::ResetBehaviours();
    admob::RewardBasedVideoAd::Instance().Reset();
    TestAdBehaviour& video = TestAdSystem::Behaviour("AdMob", AdKind::Rewarded);
    video.length = 3;
    video.closeAfter = c.closeAfter;
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    auto root = engine.CreateDetached("AdManager");
    AdManager* ads = root->AddComponent<AdManager>();
    ads->IsMenuLoaded = true;  // started in the game scene: no menu to open
    ads->RotationVideoAdsList = {2};
    root->AddComponent<AllAdsHandler>();
    engine.Adopt(std::move(root));
    Load(7, false);
    ads->RequestRewardVideo();
    DismissTarget();

    Tap(Ui().SkipBtn.Get());
    ASSERT_NE(TestAdSystem::Showing(), nullptr) << "the skip is paid for with a video";
    EXPECT_FALSE(Shown(Ui().SkipLevelPop));
    EXPECT_EQ(int(StaticVariables::_iUnlockedLevel), 7) << "nothing moves while the video plays";
    RunUntil([] { return TestAdSystem::Showing() == nullptr; }, 6);
    engine.RunFrames(2, kFrame);
    EXPECT_TRUE(Shown(Ui().SkipLevelPop));
    EXPECT_EQ(int(StaticVariables::_iUnlockedLevel), 8);
    Run(2.1f);
    ASSERT_NE(GameManager::Instance.Get(), nullptr);
    EXPECT_EQ(GameManager::Instance->CurrentLevel, 8);
    EXPECT_EQ(AdManager::instance, ads) << "the ad manager lives on across the load";
    engine.Destroy(&ads->gameObject());
    engine.RunFrames(1, kFrame);
    ASSERT_EQ(AdManager::instance, nullptr);
  }
}

TEST_F(InGameUi, RetryRestartsTheSameLevelWithFreshCounters) {
  Load(2, true);
  Start();
  RunUntil([&] { return gm->PlayersCollectedCount >= 1; }, 20);
  ASSERT_GE(gm->PlayersCollectedCount, 1);
  Tap(Ui().RetryBtn.Get());
  engine.RunFrames(1, kFrame);
  GameManager* again = GameManager::Instance.Get();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, gm);
  EXPECT_EQ(again->CurrentLevel, 2);
  EXPECT_EQ(int(StaticVariables::_iSelectedLevel), 2);
  EXPECT_EQ(again->PlayersCollectedCount, 0);
  EXPECT_FALSE(again->gameStarted);
  EXPECT_FALSE(Ui().IsGameStarted);
  EXPECT_TRUE(Shown(Ui().G_TargetDisplayObj)) << "the level opens with its target again";
  EXPECT_EQ(Ui().T_PlayerTargetCount->text, "0/" + std::to_string(again->CurrentTarget()));
}

TEST_F(InGameUi, LoadLevelSavesGoldAndTheLoadingSceneOpensTheGameAfterOneSecond) {
  PlayerPrefs::SetInt("Gold", 10);
  Load(3, false);
  Ui().goldEarned = 50;
  Ui().LoadLevel();
  EXPECT_EQ(PlayerPrefs::GetInt("Gold", 0), 60);
  RunUntil([] { return SceneManager::ActiveSceneName() == "LoadingScene"; }, 1);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "LoadingScene") << "no \"LevelProgression\": build index 2";
  EXPECT_EQ(GameManager::Instance.Get(), nullptr);
  Run(0.9f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "LoadingScene");
  Run(0.2f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "InGameFinal");
  ASSERT_NE(GameManager::Instance.Get(), nullptr);
  EXPECT_EQ(GameManager::Instance->CurrentLevel, 3);
}

}  // namespace
}  // namespace fr::test
