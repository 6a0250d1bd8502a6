// The level-complete page drawn in a real window under a private X server (Xvfb, software GL):
// its texts and the stars earned come out where the page puts them. Set
// FLOCK_RENDER_SHOTS=<folder> to keep the picture.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "level/GameManager.h"
#include "level/LevelCompleteHandler.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/CanvasViewport.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/render/XvfbDisplay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/LevelRunner.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"
#include "render/XvfbWindowTest.h"

using namespace fr;
using test::Rgb;
namespace fs = std::filesystem;

namespace {

class CompletePageShot : public test::XvfbWindowTest {
 protected:
  void TearDown() override {
    XvfbWindowTest::TearDown();
    PlayerPrefs::SetBackend(nullptr);
  }
  /// Light ink (the page's white letters) along the middle line of a text label.
  int InkAcross(const Canvas& canvas, const Text& label) const {
    const Vec2 c = canvas.CentreOf(label.gameObject());
    int ink = 0;
    for (float x = c.x - label.size.x / 2; x < c.x + label.size.x / 2; x += 2) {
      const Rgb p = AtCanvas({x, c.y});
      ink += p.r > 200 && p.g > 200 && p.b > 200;
    }
    return ink;
  }
};

TEST_F(CompletePageShot, TheCompletePageDrawsItsTextsAndTheStarsEarned) {
  Open();
  RegisterGameTypes();
  PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  SceneManager::Reset();
  StaticVariables::_iUnlockedLevel = 3;
  StaticVariables::_iSelectedLevel = 3;
  StaticVariables::_iStarsCollected = 4;
  StaticVariables::_iStarsPrevCollected = 4;
  InputSystem::Install(*engine_);
  ASSERT_EQ(LevelRunner::LoadGameScene(*engine_), "");
  LevelRunner::DismissTargetAndStart(*engine_, LevelRunner::Options{});
  GameManager* gm = GameManager::Instance.Get();
  gm->CollectedStarsCount = 2;
  gm->CollectedCoinsCount = 4;
  gm->PlayersCollectedCount = gm->CurrentTarget();
  gm->EndGame(gm->Lead());
  engine_->RunSeconds(3.0f + 3.6f);  // the page opens 3 s after the finish; its sequence is over at 3.5 s
  LevelCompleteHandler* lc = LevelCompleteHandler::Instance.Get();
  ASSERT_TRUE(lc && lc->IsOpen);
  Frame();
  if (const char* dir = std::getenv("FLOCK_RENDER_SHOTS"))
    Screenshot::Capture(*gl_, fs::path(dir) / "complete_page.png");

  const Canvas* canvas = lc->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  // Two stars earned: gold in the first two star places, the third place an empty grey star.
  for (size_t i = 0; i < 3; ++i) {
    const Rgb p = AtCanvas(canvas->CentreOf(*lc->stars[i]));
    if (i < 2) {
      EXPECT_TRUE(p.r > 200 && p.g > 150 && p.b < 90) << "star " << i << ": " << p.r << "," << p.g << "," << p.b;
    } else {
      EXPECT_TRUE(p.r < 120 && std::abs(p.r - p.b) < 40) << "empty star place: " << p.r << "," << p.g << "," << p.b;
    }
  }
  // The texts: the title, the level, the balance (4 coins × 25) and the chest count.
  EXPECT_EQ(lc->T_LevelNo->text, "LEVEL 3");
  EXPECT_EQ(lc->T_CoinsCount->text, "100");
  EXPECT_EQ(lc->StarsCount->text, "6/18");
  const Text* title = nullptr;
  for (const auto& c : lc->LCObj->children())
    if (c->name == "Title") title = c->GetComponent<Text>();
  ASSERT_NE(title, nullptr);
  EXPECT_GT(InkAcross(*canvas, *title), 20) << "the title is drawn";
  EXPECT_GT(InkAcross(*canvas, *lc->T_LevelNo), 8) << "the level number is drawn";
  EXPECT_GT(InkAcross(*canvas, *lc->T_CoinsCount), 3) << "the balance is drawn";
  const Text* next = lc->NextBtn->gameObject().children()[0]->GetComponent<Text>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->text, "NEXT");
  EXPECT_GT(InkAcross(*canvas, *next), 5) << "the Next label is drawn";
  // The chest bar: gold up to a third (6/18), dark past it.
  const Image* bar = lc->ChestBoxFillImg.Get();
  const Vec2 bc = canvas->CentreOf(bar->gameObject());
  const Rgb filled = AtCanvas({bc.x - bar->size.x / 2 + bar->size.x * 0.1f, bc.y - 15});
  const Rgb empty = AtCanvas({bc.x + bar->size.x * 0.3f, bc.y - 15});
  EXPECT_TRUE(filled.r > 200 && filled.g > 150 && filled.b < 90) << filled.r << "," << filled.g << "," << filled.b;
  EXPECT_TRUE(empty.r < 100 && empty.g < 100) << empty.r << "," << empty.g << "," << empty.b;
}

}  // namespace
