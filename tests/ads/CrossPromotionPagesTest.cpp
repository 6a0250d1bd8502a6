// The cross-promotion pieces where the player meets them: from the real first scene to the
// menu, through Play into the game scene, to the complete and fail pages, with the pictures and
// mini videos the start-up brings. Each page shows its pieces when it opens, draws the pictures,
// opens a piece's link on a tap, and leaves every one of its own controls uncovered. The
// settings page's privacy-policy control, pressed where it is drawn on the menu and during a
// level, opens the ad manager's address.
#include <gtest/gtest.h>

#include <fstream>

#include "FirstSceneWorld.h"
#include "ads/Internaladvertisement.h"
#include "ads/MiniVideoAdController.h"
#include "ads/MoreGamesHandler.h"
#include "level/GameManager.h"
#include "level/LevelCompleteHandler.h"
#include "level/LevelFailHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/video/VideoPlayer.h"
#include "play/LevelRunner.h"
#include "progress/SettingsPageHandler.h"

using namespace fr;
using namespace fr::test;

namespace {

const std::string kA = "market://details?id=com.other.a", kB = "market://details?id=com.other.b",
                  kMini = "market://details?id=com.other.mini";

struct Box {
  float left, bottom, right, top;
  bool Meets(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

/// Where `o`'s picture is drawn on its canvas.
Box DrawnBox(const GameObject& o) {
  const Canvas* canvas = o.GetComponentInParent<Canvas>();
  const Image* image = o.GetComponent<Image>();
  if (!canvas || !image) return {0, 0, 0, 0};
  const Mat4 m = canvas->CanvasMatrixOf(o);
  const glm::vec4 lo = m * glm::vec4(-image->size.x / 2, -image->size.y / 2, 0, 1);
  const glm::vec4 hi = m * glm::vec4(image->size.x / 2, image->size.y / 2, 0, 1);
  return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
}

bool Within(const GameObject& o, const GameObject& piece) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &piece) return true;
  return false;
}

struct PagesWorld : FirstSceneWorld {
  std::shared_ptr<CanvasImage> first = SolidPicture(70), second = SolidPicture(140);

  /// From the first scene to the menu with two more-games pictures and one mini video, as
  /// the configuration loader leaves them, in the player's second session.
  PagesWorld() : FirstSceneWorld(/*stayInFirstScene=*/false) {
    std::ofstream(temp.data() / "mini1.MP4") << "length=3\nmini";
    PlayerPrefs::SetString("MiniGameVideoFileName_1", "mini1.MP4");
    manager->IsMoreGamesOn = 1;
    manager->MgImgList = {first, second};
    manager->MgLinkToList = {kA, kB};
    manager->MiniGameAdsDownloadedIndexList = {0};
    manager->MiniGameAdsLinkToList = {kMini};
    manager->SessionCount = 2;
    XMLLoadHandler::Instance->NextMGIndex = 2;  // every more-games picture has been fetched
    engine->RunSeconds(6);                      // the menu opens after 4 s, its controls have come in by 6 s
  }

  Canvas& CanvasOf(const GameObject& o) const { return *o.GetComponentInParent<Canvas>(); }
  void TapOn(const GameObject& o) { Tap(CanvasOf(o).CentreOf(o)); }

  /// Every live control of `page` lies clear of every cross-promotion piece on it.
  void ExpectControlsClear(const GameObject& page, const std::vector<GameObject*>& pieces) const {
    for (Button* control : page.GetComponentsInChildren<Button>()) {
      const GameObject& c = control->gameObject();
      for (const GameObject* piece : pieces) {
        if (Within(c, *piece)) continue;
        EXPECT_FALSE(DrawnBox(c).Meets(DrawnBox(*piece))) << piece->Path() << " covers " << c.Path();
      }
    }
  }
  void ExpectPlaying(GameObject* tile) {
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->activeInHierarchy()) << tile->Path();
    VideoPlayer* player = tile->GetComponent<MiniVideoAdController>()->m_videoPlayer.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying() && player->isLooping);
    EXPECT_TRUE(Drawn(player->texture().get())) << tile->Path() << " draws its video";
  }
  /// Plays the level to its end: the crowd reaches the finish with `target` met or not.
  void Finish(bool targetMet) {
    LevelRunner::DismissTargetAndStart(*engine, LevelRunner::Options{});
    GameManager* gm = GameManager::Instance.Get();
    ASSERT_NE(gm, nullptr);
    gm->PlayersCollectedCount = targetMet ? gm->CurrentTarget() : 0;
    gm->EndGame(gm->Lead());
    engine->RunSeconds(3.6f);
  }
};

}  // namespace

TEST(CrossPromotionPages, TheMenuAndBothEndPagesShowTheirPiecesClearOfTheirControls) {
  PagesWorld w;
  ASSERT_EQ(SceneManager::ActiveSceneIndex(), 1);

  // The menu: both more-games pictures on the left, the mini video on the right.
  GameObject* menu = w.Find("MenuCanvas/MainWindow");
  ASSERT_NE(menu, nullptr);
  GameObject* tile1 = w.Find("MenuCanvas/MainWindow/ImageTile");
  GameObject* tile2 = w.Find("MenuCanvas/MainWindow/ImageTile2");
  GameObject* menuMini = w.Find("MenuCanvas/MainWindow/MiniVideoTile");
  ASSERT_TRUE(tile1 && tile2 && menuMini);
  EXPECT_TRUE(tile1->activeInHierarchy() && tile2->activeInHierarchy());
  EXPECT_TRUE(w.Drawn(w.first.get()) && w.Drawn(w.second.get()));
  w.ExpectPlaying(menuMini);
  w.ExpectControlsClear(*menu, {tile1, tile2, menuMini});
  w.TapOn(*tile2);
  EXPECT_EQ(w.Opened(kB), 1);
  w.TapOn(*menuMini);
  EXPECT_EQ(w.Opened(kMini), 1);

  // Play, and the level is won: the complete page opens the strip with the first game and
  // plays the mini video.
  w.TapOn(*w.Find("MenuCanvas/MainWindow/PlayBtn"));
  w.engine->RunFrames(3);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "InGameFinal");
  w.Finish(true);
  LevelCompleteHandler* lc = LevelCompleteHandler::Instance.Get();
  ASSERT_TRUE(lc && lc->IsOpen);
  GameObject* strip = w.Find("LevelComplete/LCPage/MoreGamesStrip");
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(MoreGamesHandler::instance, strip->GetComponent<MoreGamesHandler>());
  EXPECT_TRUE(strip->activeInHierarchy()) << "the page's report opens the strip";
  GameObject* shown = MoreGamesHandler::instance->MGList[0].Get();
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_TRUE(w.Drawn(w.first.get())) << "the strip draws the first more-games picture";
  GameObject* lcMini = w.Find("LevelComplete/LCPage/MiniVideoTile");
  w.ExpectPlaying(lcMini);
  w.ExpectControlsClear(*lc->LCObj, {strip, lcMini});
  w.TapOn(*shown);
  EXPECT_EQ(w.Opened(kA), 1);
  // Retry leaves the page: its report closes the strip before the scene goes.
  w.Find("LevelComplete/LCPage/Retry")->GetComponent<Button>()->Click();
  EXPECT_FALSE(strip->activeSelf());
  w.engine->RunFrames(3);
  ASSERT_EQ(MoreGamesHandler::instance, nullptr) << "the strip went with its scene; the next page brings its own";

  // The level is lost: the fail page shows both pictures and the mini video.
  w.Finish(false);
  LevelFailHandler* lf = LevelFailHandler::Instance.Get();
  ASSERT_TRUE(lf && lf->IsOpen);
  GameObject* fail1 = w.Find("LevelFail/LFPage/ImageTile");
  GameObject* fail2 = w.Find("LevelFail/LFPage/ImageTile2");
  GameObject* failMini = w.Find("LevelFail/LFPage/MiniVideoTile");
  ASSERT_TRUE(fail1 && fail2 && failMini);
  EXPECT_TRUE(fail1->activeInHierarchy() && fail2->activeInHierarchy());
  EXPECT_EQ(fail2->GetComponent<Internaladvertisement>()->Gameindexvalue, 1);
  EXPECT_TRUE(w.Drawn(w.first.get()) && w.Drawn(w.second.get()));
  w.ExpectPlaying(failMini);
  w.ExpectControlsClear(*lf->LFObj, {fail1, fail2, failMini});
  w.TapOn(*fail1);
  EXPECT_EQ(w.Opened(kA), 2);
}

TEST(CrossPromotionPages, WithNothingDownloadedThePagesShowNoPieces) {
  FirstSceneWorld w(/*stayInFirstScene=*/false);
  w.manager->SessionCount = 2;
  w.engine->RunSeconds(6);  // the menu opens after 4 s, its controls have come in by 6 s
  ASSERT_EQ(SceneManager::ActiveSceneIndex(), 1);
  for (const char* piece : {"ImageTile", "ImageTile2", "MiniVideoTile"})
    EXPECT_FALSE(w.Find(std::string("MenuCanvas/MainWindow/") + piece)->activeSelf()) << piece;
}

TEST(CrossPromotionPages, ThePrivacyControlOfTheSettingsPageOpensTheManagersAddress) {
  FirstSceneWorld w(/*stayInFirstScene=*/false);
  AdManager& m = *w.manager;
  ASSERT_FALSE(m.Privacypolicyurl.empty());
  w.engine->RunSeconds(6);  // the menu opens after 4 s, its controls have come in by 6 s
  ASSERT_EQ(SceneManager::ActiveSceneIndex(), 1);
  auto tapOn = [&](const std::string& path) {
    w.engine->RunFrames(60);  // the page opened by the last tap has come in (the paused level too)
    GameObject* o = w.Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path;
    w.Tap(o->GetComponentInParent<Canvas>()->CentreOf(*o));
  };
  // On the menu: the settings button, then the page's privacy-policy control.
  tapOn("MenuCanvas/MainWindow/SettingsBtn");
  tapOn("SettingsPage/SettingsObj/Box/PrivacyPolicy");
  EXPECT_EQ(w.Opened(m.Privacypolicyurl), 1);
  EXPECT_TRUE(Log::Contains("privacypolicy button click url=" + m.Privacypolicyurl));
  tapOn("SettingsPage/SettingsObj/Box/Close");

  // During a level: the in-level settings button opens the game scene's copy of the page.
  tapOn("MenuCanvas/MainWindow/PlayBtn");
  w.engine->RunFrames(3);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "InGameFinal");
  LevelRunner::DismissTargetAndStart(*w.engine, LevelRunner::Options{});
  tapOn("UI/PlayAreaControlsCanvas/SettingsButton");
  tapOn("SettingsPage/SettingsObj/Box/PrivacyPolicy");
  EXPECT_EQ(w.Opened(m.Privacypolicyurl), 2);
}
