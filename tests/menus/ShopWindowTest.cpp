// The shop block drawn for real: a window under a private X server (Xvfb, software GL) shows
// the block's title, its three cards of the set on show with their buttons, locks and the
// characters standing on them, and nothing of the sets parked beside the canvas. Set
// FLOCK_RENDER_SHOTS=<folder> to keep the picture.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ShopWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasViewport.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/render/XvfbDisplay.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"
#include "render/XvfbWindowTest.h"

using namespace fr;
using test::Rgb;
namespace fs = std::filesystem;

namespace {

class ShopWindowTest : public test::XvfbWindowTest {
 protected:
  void SetUp() override {
    XvfbWindowTest::SetUp();
    if (NotSetUp()) return;
    RegisterGameTypes();
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
    Log::Clear();
    Random::InitState(1);
  }
  void Open(int width, int height) {
    XvfbWindowTest::Open(width, height);
    if (HasFatalFailure()) return;
    GameObject* cam = engine_->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
  }
  /// Canvas centre of a shop object.
  Vec2 CentreOf(const GameObject& o) const { return o.GetComponentInParent<Canvas>()->CentreOf(o); }
};

bool Orange(Rgb p) { return p.r > 170 && p.g > 80 && p.g < 0.85 * p.r && p.b < 0.45 * p.r; }
bool White(Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; }

TEST_F(ShopWindowTest, TheShopBlockShowsItsTitleCardsButtonsLocksAndDancingCharacters) {
  Open(540, 960);
  StaticVariables::StoreCoins = 100;
  UpgradeController* shop = fr::test::BuildShop(*engine_);
  ASSERT_NE(shop, nullptr);
  engine_->RunSeconds(0.5f);
  Frame();
  Keep("shop_block");

  // The title: white letters along the middle of its line.
  const GameObject& title = shop->transform().Find("Title")->gameObject();
  EXPECT_GT(Count(CentreOf(title), {500, 40}, White), 40) << "the title CHARACTERS";

  // Card 0 (selected) and card 1 (for sale, with the orange buy button) of the first set.
  const UpgradeBtnsController& card0 = *shop->UpgradePlayersBtnsList[0];
  const UpgradeBtnsController& card1 = *shop->UpgradePlayersBtnsList[1];
  const Vec2 c0 = CentreOf(card0.gameObject()), c1 = CentreOf(card1.gameObject());
  // Card 0's character wears its orange shirt, standing above the card's label.
  EXPECT_GT(Count(c0 + Vec2(0, 40), {200, 200}, Orange), 150) << "character 0 on its card";
  // Character 1 wears green (0.15, 0.65, 0.30): green pixels on card 1, none of them on card 0.
  auto green = [](Rgb p) { return p.g > 100 && p.g > 1.6 * p.r && p.g > 1.4 * p.b; };
  EXPECT_GT(Count(c1 + Vec2(0, 40), {200, 200}, green), 150) << "character 1 on its card";
  EXPECT_EQ(Count(c0 + Vec2(0, 40), {200, 200}, green), 0);
  // The selected label (green letters) on card 0, the buy button with its price on card 1.
  auto letters = [](Rgb p) { return p.g > 90 && p.r < 90 && p.g > p.r + 50 && p.b < 120; };
  EXPECT_GT(Count(CentreOf(*card0.SelectedTxtObj), {220, 40}, letters), 30) << "SELECTED";
  EXPECT_GT(Count(CentreOf(*card1.BuyBtn), {220, 60}, Orange), 1000) << "the buy button";
  EXPECT_GT(Count(CentreOf(*card1.BuyBtn), {200, 36}, White), 30) << "its price";
  // The lock of card 1 (gold), none on card 0.
  auto gold = [](Rgb p) { return p.r > 150 && p.g > 120 && p.b < 110 && p.r > p.b + 80; };
  EXPECT_GT(Count(CentreOf(*card1.LockImg), {60, 70}, gold), 100) << "the lock";
  EXPECT_FALSE(card0.LockImg->activeSelf());

  // The next set comes in with the next button; the first set's characters leave with it.
  shop->NextBtnClick();
  Frame();
  const Vec2 c3 = CentreOf(shop->UpgradePlayersBtnsList[3]->gameObject());
  EXPECT_NEAR(c3.x, c0.x, 0.5f) << "card 3 stands where card 0 stood";
  EXPECT_EQ(Count(c0 + Vec2(0, 40), {200, 200}, Orange), 0) << "character 0 has gone with its set";
  Keep("shop_block_set1");
}

TEST_F(ShopWindowTest, ThePopupDimsThePageShowsItsVariantAndItsCloseButtonComesLate) {
  Open(540, 960);
  UpgradeController* shop = fr::test::BuildShop(*engine_);
  ASSERT_NE(shop, nullptr);
  GameObject* p = engine_->Instantiate(Resources::LoadOrThrow("UI/WatchVideoUpgradePopup"));
  engine_->RunFrames(1);
  auto* popup = p->GetComponent<Watchvideoupgradescript>();
  popup->Open(0);
  engine_->RunSeconds(1);
  Frame();
  Keep("upgrade_popup");
  const Canvas& canvas = *p->GetComponent<Canvas>();
  const GameObject& variant = *popup->Rewardpopuptypes[0];
  const Vec2 titleAt = canvas.CentreOf(variant.transform().Find("Title")->gameObject());
  EXPECT_GT(Count(titleAt, {700, 50}, White), 60) << "the variant's title";
  const Rgb dimmed = AtCanvas({540, 100});  // the page behind, under the backdrop
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 60);
  const Vec2 closeAt = canvas.CentreOf(*popup->Allclaimsbuttons[0]);
  EXPECT_EQ(Count(closeAt, {70, 70}, White), 0) << "no close button yet";
  engine_->RunSeconds(2.5f);
  Frame();
  EXPECT_GT(Count(closeAt, {70, 70}, White), 200) << "the close button after 3 s";
}

TEST_F(ShopWindowTest, InAWideWindowTheParkedSetsStayOutOfTheSideBars) {
  Open(960, 540);
  UpgradeController* shop = fr::test::BuildShop(*engine_);
  ASSERT_NE(shop, nullptr);
  engine_->RunSeconds(0.3f);
  Frame();
  Keep("shop_wide");
  // Beside the canvas only the camera's background shows: no card of the parked sets.
  const CanvasViewport fit = CanvasViewport::Fit(width_, height_);
  int notBackground = 0;
  for (int y = 0; y < height_; y += 2)
    for (int x = 0; x < int(fit.offset.x) - 2; x += 2) {
      const Rgb l = At(x, y), r = At(width_ - 1 - x, y);
      notBackground += std::abs(l.r - 25) + std::abs(l.g - 25) + std::abs(l.b - 25) > 12;
      notBackground += std::abs(r.r - 25) + std::abs(r.g - 25) + std::abs(r.b - 25) > 12;
    }
  EXPECT_EQ(notBackground, 0);
}

}  // namespace
