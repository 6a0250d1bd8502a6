// The race ranks drawn for real: level 7 (a race) played in a window under a private X server
// (Xvfb, software GL). Every racer carries its rank on a badge over its head, where the camera
// sees it, in white writing that stands out from the badge; the runners of the course that do
// not race carry none. Set FLOCK_RENDER_SHOTS=<folder> to keep the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "level/DistanceMeter.h"
#include "level/GameManager.h"
#include "level/playerParentHandler.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasViewport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/LevelRunner.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"
#include "render/XvfbWindowTest.h"

using namespace fr;
using test::Rgb;

namespace {

class RaceLabels : public test::XvfbWindowTest {
 protected:
  void TearDown() override {
    XvfbWindowTest::TearDown();
    PlayerPrefs::SetBackend(nullptr);
  }
};

bool White(Rgb p) { return p.r > 215 && p.g > 215 && p.b > 215; }

TEST_F(RaceLabels, EveryRacerShowsItsRankOverItsHeadAndNoOtherRunnerDoes) {
  Open(540, 960);
  RegisterGameTypes();
  PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  Log::Clear();
  Random::InitState(1);
  SceneManager::Reset();
  StaticVariables::_iUnlockedLevel = 7;
  StaticVariables::_iSelectedLevel = 7;
  InputSystem::Install(*engine_).SetScreenSize(540, 960);
  ASSERT_EQ(LevelRunner::LoadGameScene(*engine_), "");
  GameManager* gm = GameManager::Instance.Get();
  ASSERT_EQ(gm->levelTypeRef, LevelType::Race);
  LevelRunner::DismissTargetAndStart(*engine_, LevelRunner::Options{});
  engine_->RunSeconds(1.0f);
  Frame();
  Keep("race_ranks");

  ASSERT_NE(playerParentHandler::Instance.Get(), nullptr);
  int racers = 0, onScreen = 0;
  for (DistanceMeter* meter : engine_->FindObjectsOfType<DistanceMeter>()) {
    Text* label = meter->playerPos.Get();
    ASSERT_NE(label, nullptr) << meter->gameObject().Path();
    if (!meter->IsRacer()) {
      EXPECT_FALSE(label->gameObject().activeInHierarchy()) << meter->gameObject().Path() << " does not race";
      continue;
    }
    ++racers;
    SCOPED_TRACE(meter->gameObject().Path());
    ASSERT_TRUE(label->gameObject().activeInHierarchy());
    EXPECT_EQ(label->text, DistanceMeter::RankLabel(meter->positionInRace));
    const Canvas* canvas = label->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    const auto at = canvas->Origin();
    ASSERT_TRUE(at.has_value()) << "in front of the camera";
    if (at->x < 80 || at->x > Canvas::kWidth - 80 || at->y < 40 || at->y > Canvas::kHeight - 40) continue;
    ++onScreen;
    // The label stands over the racer's head: above the point where its feet are seen.
    const Vec3 feet = Camera::main()->WorldToScreenPoint(meter->transform().position(), 540, 960);
    const Vec2 feetOnCanvas = CanvasViewport::Fit(540, 960).ToCanvas(Vec2(feet.x, feet.y));
    EXPECT_GT(at->y, feetOnCanvas.y + 40) << "over the head";
    EXPECT_NEAR(at->x, feetOnCanvas.x, 60) << "over the racer";
    // White letters on the badge, the badge dark around them: the contrast that makes the rank
    // readable on any course colour.
    const Vec2 box = label->size;
    const int white = Count(*at, box * 0.8f, White);
    const int dark = Count(*at, box * 0.8f, [](Rgb p) { return p.r + p.g + p.b < 300; });
    EXPECT_GT(white, 60) << label->text << " drawn in white";
    EXPECT_GT(dark, 2 * white) << label->text << " on its dark badge";
  }
  EXPECT_GE(racers, 4) << "the player and the rivals";
  EXPECT_GE(onScreen, 2) << "at least the player's rank and one rival's are in view";
}

}  // namespace
