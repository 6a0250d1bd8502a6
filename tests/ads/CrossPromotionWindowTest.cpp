// The more-games strip in a real window under a private X server (Xvfb, software GL): the game
// starts from the first scene against a local configuration server on 127.0.0.1 that serves
// the sample documents and pictures of content/remote, goes to the menu, plays, and wins; the
// complete page then draws the strip with the downloaded picture of the first game, beside the
// video button and clear of the page's controls. Set FLOCK_RENDER_SHOTS=<folder> to keep the
// picture.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "AdsWorld.h"
#include "FirstSceneWorld.h"
#include "ScenePath.h"
#include "ads/MoreGamesHandler.h"
#include "level/GameManager.h"
#include "level/LevelCompleteHandler.h"
#include "platform/content/ContentPaths.h"
#include "platform/input/InputSystem.h"
#include "platform/net/RealtimeFrames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "play/LevelRunner.h"
#include "render/XvfbWindowTest.h"

using namespace fr;
using namespace fr::test;

namespace {

/// Serves a folder on an ephemeral port of 127.0.0.1 as the configuration server does: the
/// documents name their pictures under the samples' address, which becomes this server's.
class FolderServer {
 public:
  explicit FolderServer(std::filesystem::path folder) : folder_(std::move(folder)) {
    server_.Get(R"(/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::ifstream in(folder_ / req.matches[1].str(), std::ios::binary);
      if (!in) {
        res.status = 404;
        return;
      }
      std::stringstream s;
      s << in.rdbuf();
      std::string body = s.str();
      const std::string sample = "http://127.0.0.1:8642/";
      for (size_t at = body.find(sample); at != std::string::npos; at = body.find(sample, at + base().size()))
        body.replace(at, sample.size(), base());
      res.set_content(body, "application/octet-stream");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FolderServer() {
    server_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  std::filesystem::path folder_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

class CrossPromotionWindow : public XvfbWindowTest {
 protected:
  void TearDown() override {
    XvfbWindowTest::TearDown();
    AdManager::OverrideConfigServer("");
    Net::SetReachabilityOverride(std::nullopt);
    PlayerPrefs::SetBackend(nullptr);
  }
  /// Presses the control at `path` once it is live (a page's close comes in late).
  void Press(const std::string& path, float within = 5) {
    GameObject* o = nullptr;
    for (float t = 0; t < within; t += 0.1f) {
      o = Find(path);
      Button* b = o ? o->GetComponent<Button>() : nullptr;
      if (b && o->activeInHierarchy() && b->interactable && o->transform().localScale.x > 0.99f) {
        b->Click();
        engine_->RunFrames(2);
        return;
      }
      engine_->RunSeconds(0.1f);
    }
    FAIL() << path << " never became pressable";
  }
  GameObject* Find(const std::string& path) const { return test::FindPath(*engine_, path); }
};

TEST_F(CrossPromotionWindow, TheCompletePageDrawsTheStripWithTheDownloadedPicture) {
  Open();
  if (NotSetUp()) return;
  TempFolder temp;
  FreshPlayerOn(temp);
  TestAdSystem::ResetBehaviours();
  TestAdSystem::SetInteractive(false);
  Application::ClearOpenedLinks();
  FolderServer server(ContentPaths::Root() / "remote");
  AdManager::OverrideConfigServer(server.base());
  InputSystem::Install(*engine_);

  // Start-up: the documents, the more-games pictures, and the menu.
  SceneManager::LoadSceneNow("FirstScene");
  AdManager* m = AdManager::instance.Get();
  ASSERT_NE(m, nullptr);
  RealtimeFrames frames(*engine_);
  const bool arrived = frames.Run(20, [&] {
    return SceneManager::ActiveSceneIndex() == 1 && m->MgImgList.size() == 2 && m->MgImgList[0] && m->MgImgList[1];
  });
  ASSERT_TRUE(arrived) << "pictures " << m->MgImgList.size();
  ASSERT_EQ(m->MgLinkToList[0], "market://details?id=com.norvik.skyracer");
  const std::shared_ptr<CanvasImage> first = m->MgImgList[0];
  ASSERT_EQ(first->width(), 32);

  // The menu ad the samples open on the menu, closed; Play; the level won.
  Press("AdManager/Canvas/MenuAdPage/Close");
  Press("MenuCanvas/MainWindow/PlayBtn");
  engine_->RunFrames(3);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "InGameFinal");
  LevelRunner::DismissTargetAndStart(*engine_, LevelRunner::Options{});
  GameManager* gm = GameManager::Instance.Get();
  ASSERT_NE(gm, nullptr);
  gm->PlayersCollectedCount = gm->CurrentTarget();
  gm->EndGame(gm->Lead());
  engine_->RunSeconds(3.2f);
  LevelCompleteHandler* lc = LevelCompleteHandler::Instance.Get();
  ASSERT_TRUE(lc && lc->IsOpen);
  // The samples open a menu ad on the complete page too: closed, the page shows.
  Press("AdManager/Canvas/MenuAdPage/Close");
  engine_->RunSeconds(1);

  MoreGamesHandler* strip = MoreGamesHandler::instance.Get();
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->gameObject().Path(), "LevelComplete/LCPage/MoreGamesStrip");
  ASSERT_TRUE(strip->gameObject().activeInHierarchy()) << "the complete page's report opens the strip";
  GameObject* tile = strip->MGList[0].Get();
  ASSERT_TRUE(tile->activeSelf()) << "the first opening shows the first game";
  RawImage* picture = tile->GetComponentInChildren<RawImage>();
  ASSERT_EQ(picture->texture, first) << "the tile shows the picture the start-up fetched";
  Frame();
  Keep("complete_page_more_games");

  // The picture's own colour fills the middle of the tile as the window draws it.
  const Canvas* canvas = lc->GetComponent<Canvas>();
  const Vec2 centre = canvas->CentreOf(picture->gameObject());
  const auto& px = first->pixels();
  const size_t mid = (size_t(first->height() / 2) * size_t(first->width()) + size_t(first->width() / 2)) * 4;
  const Rgb want{px[mid], px[mid + 1], px[mid + 2]};
  const auto near = [&](Rgb p) {
    return std::abs(p.r - want.r) < 24 && std::abs(p.g - want.g) < 24 && std::abs(p.b - want.b) < 24;
  };
  const Rgb seen = AtCanvas(centre);
  EXPECT_TRUE(near(seen)) << seen.r << "," << seen.g << "," << seen.b << " where the picture is " << want.r << ","
                          << want.g << "," << want.b;
  const int inPicture = Count(centre, Vec2(100, 100), near);
  EXPECT_GT(inPicture, 40 * 40) << "the picture fills the tile's middle";
  // Next and the video button are drawn as themselves, not under the strip.
  for (const GameObject* control : {&lc->NextBtn->gameObject(), lc->WatchNGetBtn.Get()})
    EXPECT_EQ(Count(canvas->CentreOf(*control), Vec2(60, 30), near), 0) << control->Path();

  // A tap on the tile opens that game's store page.
  tile->GetComponent<Button>()->Click();
  EXPECT_EQ(Application::OpenedLinks().back(), "market://details?id=com.norvik.skyracer");
}

}  // namespace
