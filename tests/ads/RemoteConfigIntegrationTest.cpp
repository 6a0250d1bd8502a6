// The remote configuration against a real HTTP server on an ephemeral port of 127.0.0.1, with
// frames on the wall clock so that game waits and network answers meet as on a device.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "AdsWorld.h"
#include "FirstSceneWorld.h"
#include "menus/WelcomePageHandler.h"
#include "platform/content/ContentPaths.h"
#include "platform/core/Time.h"
#include "platform/net/RealtimeFrames.h"
#include "platform/render/CanvasImage.h"
#include "platform/ui/RawImage.h"

using namespace fr;
using namespace fr::test;

namespace {

/// Serves fixed answers by path; an answer may come late (a stalled server) or fail.
class ConfigServer {
 public:
  // Brace lists may stop early: {200, body} leaves the type as text/xml and the delay at zero, and
  // {500, "oops"} makes a failing answer.
  struct Answer {
    int status = 200;
    std::string body;
    std::string type = "text/xml";
    float delay = 0;  // seconds before the answer
  };

  // The port is bound before the thread starts, so port_ is final when the handler or a test reads
  // it. The constructor returns only once the server runs, so a test can send requests at once and
  // the destructor's stop() finds a running server.
  ConfigServer() {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      Answer a;
      {
        std::lock_guard lock(mutex_);
        // A path that no test has set gets a 404, so leaving a document out of the map is the way
        // to play a missing file.
        auto it = answers_.find(req.path);
        if (it == answers_.end()) {
          res.status = 404;
          return;
        }
        // The answer is copied out so that the mutex is free during a delay and while the body is
        // sent; Set may replace the entry meanwhile without touching this reply.
        a = it->second;
      }
      if (a.delay > 0) {
        // The wait gives up the mutex while it sleeps, so one late answer does not block the other
        // paths. It ends after the delay, or early when the destructor raises stopping_, and then
        // the handler leaves without filling in an answer.
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, std::chrono::duration<float>(a.delay), [this] { return stopping_.load(); });
        if (stopping_) return;
      }
      res.status = a.status;
      res.set_content(a.body, a.type.c_str());
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // stopping_ is raised before the notify because the sleeping handlers test it when they wake.
  // They have to leave before the server thread can finish, and join() waits for that thread.
  ~ConfigServer() {
    stopping_ = true;
    wake_.notify_all();
    server_.stop();
    thread_.join();
  }
  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // Replaces whatever the path answered before, also while the server runs. Tests rely on this to
  // call ServeAll first and then swap a single document.
  void Set(const std::string& path, Answer a) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(a);
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::atomic<bool> stopping_{false};
  // Keyed by the request path with its leading slash; guarded by mutex_, as handlers read it on
  // the server's threads.
  std::map<std::string, Answer> answers_;
};

// Reads in binary so that picture bytes arrive unchanged; a file that cannot be opened gives an
// empty string.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The main document, with its AdIn attributes and an optional mini-games element open to change.
// The element order matters to the tests of bad documents: Coins comes first, then Desc, Addelay,
// shareLink and last AdIn, so the values that were applied show how far reading got.
std::string MainDoc(const std::string& base,
                    const std::string& adIn = R"(pages="1_0_0_4_0_6" MenuAdInPages="1_0_0_0_0" startFrom="1")",
                    const std::string& mini = "") {
  return R"(<?xml version="1.0"?><GameData>
  <PopUpLvls RateInLvls="3" ShareInLvls="5" Unlockupgradevideo="10"/>
  <Coins RateCoins="210" ShareCoins="160"/>
  <AdType RotationType="1_2_3" RotationRewardType="2"/>
  <Desc RateDesc="Rate" ShareDesc="Share"/>
  <Addelay lcaddelay="0.5" lfaddelay="0.5" prelfdelay="0.5" upldelay="0.5" Addelay="80" AdStartdelay="50"/>
  <shareLink urlFB=")" +
         base + R"(share"/>
  <AdIn )" +
         adIn + R"(/>)" + mini + R"(
</GameData>)";
}

// The menu-ad document with two pictures, both served by the server at `base`, and the more-games
// and exit links.
std::string MenuDoc(const std::string& base) {
  return R"(<games><common MgLink=")" + base + R"(mg" exitLink=")" + base + R"(exit"/>
  <Portrait mimg1=")" +
         base + R"(images/a.png" linkto1="market://details?id=com.other.a" mimg2=")" + base +
         R"(images/b.png" linkto2="market://details?id=com.other.b"/></games>)";
}

std::string Png() { return ReadFile(ContentPaths::Root() / "remote/images/menuad1.png"); }

// Fills in a complete, healthy configuration. Only the first picture can be delayed, which lets a
// test see whether the menu waits for it. The per-app rotation differs from the main document's
// "1_2_3", so a test can tell which of the two won.
void ServeAll(ConfigServer& s, float imageDelay = 0) {
  s.Set("/apps/" + Application::identifier() + ".xml",
        {200, R"(<GameData><AdType RotationType="2_4" RotationRewardType="4_2"/><VantelAds ID="99"/></GameData>)"});
  s.Set("/ads2018/allcomman.xml", {200, MainDoc(s.base())});
  s.Set("/ads2018/Casual.xml", {200, MenuDoc(s.base())});
  s.Set("/images/a.png", {200, Png(), "image/png", imageDelay});
  s.Set("/images/b.png", {200, Png(), "image/png", 0});
}

/// Runs wall-clock frames until `done` or `seconds`; returns the game time when `done` held.
float RunUntil(AdsWorld& w, float seconds, const std::function<bool()>& done) {
  RealtimeFrames frames(*w.engine);
  // Every caller that uses the result checks it against 0, so a timeout, returned as -1, fails
  // there.
  return frames.Run(seconds, done) ? Time::time : -1.0f;
}

bool MenuOpen() { return SceneManager::ActiveSceneIndex() == 1; }

}  // namespace

TEST(RemoteConfig, ServerUpAppliesThePerAppRotationAndOpensTheMenuWithItsFirstAd) {
  ConfigServer server;
  ServeAll(server, 0.3f);
  AdsWorld w(server.base());
  // The first picture comes 0.3 s late and the menu must still open before 3 s, which the
  // four-second fallback could not do.
  const float openedAt = RunUntil(w, 6, MenuOpen);
  ASSERT_GT(openedAt, 0) << "menu never opened";
  EXPECT_LT(openedAt, 3.0f);  // as soon as the first menu-ad image arrived, not after 4 s
  ASSERT_FALSE(w.manager->MenuAdTextures.empty());
  EXPECT_TRUE(w.manager->MenuAdTextures[0]);
  EXPECT_EQ(w.manager->CurrentMenuAdIndex, 0);
  // The menu may open before the main document has been read, so the loader gets its own wait
  // before the settings are checked.
  RunUntil(w, 3, [&] { return w.loader->IsXmlDataLoaded; });
  EXPECT_TRUE(Log::Contains("XML downloaded successfully"));
  // Per-app "2_4" with Audience Network off: the 4 is dropped.
  EXPECT_EQ(w.manager->RotationAdsList, (std::vector<int>{2}));
  EXPECT_EQ(w.manager->RotationVideoAdsList, (std::vector<int>{2}));
  // The values from here on come from three documents: the ID from the per-app one, the coins and
  // the delay from the main one, and the link from the menu-ad one.
  EXPECT_EQ(w.ads->VantelGameID, "99");
  EXPECT_EQ(w.manager->RateCoins, 210);
  EXPECT_EQ(w.manager->AdDelay, 80);
  EXPECT_EQ(w.manager->MgLink, server.base() + "mg");
}

TEST(RemoteConfig, OnTheFirstRunTheArrivedMenuAdWaitsForTheWelcomePageToClose) {
  ConfigServer server;
  ServeAll(server);
  AdsWorld w(server.base(), true, /*welcomeDone=*/false);
  w.engine->Adopt(w.engine->CreateDetached("WelcomePage"))->AddComponent<WelcomePageHandler>();
  // The wait is for the picture itself and not just its slot in the list, so what still holds the
  // menu back afterwards is the welcome page.
  ASSERT_GT(RunUntil(w, 4, [&] { return !w.manager->MenuAdTextures.empty() && w.manager->MenuAdTextures[0]; }), 0)
      << "the first menu ad never arrived";
  ASSERT_TRUE(WelcomePageHandler::instance && WelcomePageHandler::instance->IsShowing());
  // The result is dropped on purpose: this gives the menu a full second in which it could wrongly
  // open.
  RunUntil(w, 1, MenuOpen);
  EXPECT_FALSE(MenuOpen()) << "the menu opened over the welcome page";
  EXPECT_FALSE(w.manager->IsMenuLoaded);

  WelcomePageHandler::instance->Acceptbuttonclicked();
  const float accepted = Time::time;
  const float openedAt = RunUntil(w, 2, MenuOpen);
  ASSERT_GT(openedAt, 0) << "accepting never opened the menu";
  // Measured from the moment of accepting, half a second is too short for a new four-second wait
  // to have run.
  EXPECT_LT(openedAt - accepted, 0.5f) << "the menu ad is ready, so the menu opens at once";
}

TEST(RemoteConfig, ServerDownKeepsTheBuiltInRotationAndOpensTheMenuAfterFourSeconds) {
  // A server is started and destroyed only to learn a port on which nothing listens any more, so
  // connections are refused instead of timing out.
  int closedPort = 0;
  {
    ConfigServer gone;
    closedPort = gone.port();
  }
  AdsWorld w("http://127.0.0.1:" + std::to_string(closedPort) + "/");
  const float openedAt = RunUntil(w, 6, MenuOpen);
  ASSERT_GT(openedAt, 0);
  // The lower bound sits slightly under 4 s to allow for frame steps; together the bounds show
  // that the fallback wait opened the menu.
  EXPECT_GE(openedAt, 3.95f);
  EXPECT_LT(openedAt, 4.5f);
  EXPECT_TRUE(Log::Contains("XML downloading error"));
  EXPECT_EQ(w.manager->RotationAdsList, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(w.loader->IsXmlDataLoaded);
  EXPECT_TRUE(w.manager->MenuAdTextures.empty());
}

TEST(RemoteConfig, BadMainDocumentsStopWhereTheyStand) {
  struct Case {
    const char* name;
    // A function and not a finished text, because the document needs the address of a server that
    // is only created inside the loop.
    std::string (*doc)(const std::string& base);
    int rateCoins;
    std::string shareUrlTail;
  };
  // The expected values follow from where each document breaks. The first is cut after 200
  // characters, inside the AdType element: Coins is already complete by then, yet RateCoins stays
  // 0, so nothing is applied from a text that does not parse.
  const std::vector<Case> cases = {
      {"not well-formed", [](const std::string& b) { return MainDoc(b).substr(0, 200); }, 0, ""},
      {"missing attribute midway",
       [](const std::string& b) {
         std::string d = MainDoc(b);
         // The 18 characters are the attribute with its leading space. Desc stands after Coins and
         // before Addelay and shareLink, so the coins are 210 while the delay and the share link
         // keep their built-in values.
         d.replace(d.find(R"( ShareDesc="Share")"), 18, "");
         return d;
       },
       210, ""},
      {"pages with seven values",
       [](const std::string& b) { return MainDoc(b, R"(pages="1_0_0_4_0_6_1" startFrom="1")"); }, 210, "share"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigServer server;
    ServeAll(server);
    server.Set("/ads2018/allcomman.xml", {200, c.doc(server.base())});
    AdsWorld w(server.base());
    // A document that does not parse and one that stops midway log different messages; either one
    // ends the wait.
    RunUntil(w, 4, [] { return Log::Contains("XML reading stopped") || Log::Contains("not well-formed"); });
    // With no condition this just runs frames for 0.2 s, so that a setting written after the
    // message would still be caught below.
    RunUntil(w, 0.2f, {});
    EXPECT_FALSE(w.loader->IsXmlDataLoaded);
    EXPECT_EQ(w.manager->RateCoins, c.rateCoins);
    EXPECT_EQ(w.manager->ShareUrl, c.shareUrlTail.empty() ? std::string() : server.base() + c.shareUrlTail);
    EXPECT_EQ(w.manager->AdInPages, (std::vector<int>{1, 0, 0, 4, 0, 6}));
    // Only the seven-value case has both coins and a share link. It breaks at AdIn, after Addelay
    // was read, so it expects 80; the other two keep the built-in 90.
    EXPECT_EQ(w.manager->AdDelay, c.rateCoins && !c.shareUrlTail.empty() ? 80 : 90);
    // The success message is ruled out only for the document that does not parse; the other two
    // cases pass here whatever was logged.
    EXPECT_FALSE(Log::Contains("XML downloaded successfully") && std::string(c.name) == "not well-formed");
  }
}

TEST(RemoteConfig, StalledOrFailingServerDoesNotHoldTheMenu) {
  for (const bool stall : {true, false}) {
    SCOPED_TRACE(stall ? "stalled" : "HTTP 500");
    ConfigServer server;
    for (const char* path : {"/apps/com.norvik.flockrun.xml", "/ads2018/allcomman.xml", "/ads2018/Casual.xml"})
      server.Set(path,
                 stall ? ConfigServer::Answer{200, "<GameData/>", "text/xml", 30} : ConfigServer::Answer{500, "oops"});
    // Declared after the server, so it is destroyed first; the server's destructor then wakes the
    // stalled handlers instead of sitting out their 30 s.
    AdsWorld w(server.base());
    const float openedAt = RunUntil(w, 6, MenuOpen);
    ASSERT_GT(openedAt, 0);
    EXPECT_LT(openedAt, 4.3f);
    EXPECT_FALSE(w.loader->IsXmlDataLoaded);
  }
}

TEST(RemoteConfig, RenamedMiniVideoIsReplacedAndHostileNamesStayInTheDataFolder) {
  ConfigServer server;
  ServeAll(server);
  const std::string mini = R"(<MiniGamesAds video1=")" + server.base() +
                           R"(videos/new.mp4" videoLink1="market://details?id=a" FileName1="new" video2=")" +
                           server.base() + R"(videos/x.mp4" videoLink2="market://details?id=b" FileName2="../../x"/>)";
  server.Set("/ads2018/allcomman.xml", {200, MainDoc(server.base(), R"(pages="1_0_0_4_0_6" startFrom="1")", mini)});
  server.Set("/videos/new.mp4", {200, "length=2\nnew video", "video/mp4"});
  server.Set("/videos/x.mp4", {200, "length=2\nx video", "video/mp4"});
  AdsWorld w(server.base());
  // Stands for a video downloaded under an earlier name: the file lies in the data folder and the
  // preference for video 1 points to it. The document now names that video "new", so the old file
  // has to go.
  const auto old = w.temp.data() / "old.MP4";
  std::ofstream(old) << "old video";
  PlayerPrefs::SetString("MiniGameVideoFileName_1", "old.MP4");

  RunUntil(w, 5, [&] { return w.manager->MiniGameAdsDownloadedIndexList.size() == 2; });
  auto list = w.manager->MiniGameAdsDownloadedIndexList;
  // The two downloads may finish in either order, so the copy is sorted before it is compared.
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (std::vector<int>{0, 1}));
  EXPECT_FALSE(std::filesystem::exists(old));
  EXPECT_EQ(ReadFile(w.temp.data() / "new.MP4"), "length=2\nnew video");
  EXPECT_EQ(ReadFile(w.temp.data() / "x.MP4"), "length=2\nx video");
  // "../../x" must lose its folders and end as x.MP4 in the data folder; the temporary folder and
  // its parent are checked for a stray copy.
  EXPECT_FALSE(std::filesystem::exists(w.temp.path / "x.MP4"));
  EXPECT_FALSE(std::filesystem::exists(w.temp.path.parent_path() / "x.MP4"));
  // Nothing half-written is left behind.
  for (const auto& e : std::filesystem::directory_iterator(w.temp.data()))
    EXPECT_EQ(e.path().extension() == ".part", false) << e.path();
}

TEST(RemoteConfig, OversizedDownloadIsRefused) {
  ConfigServer server;
  ServeAll(server);
  // Two MiB of spaces before the root element leave the XML well-formed, so the size is the only
  // reason to turn it down.
  server.Set("/ads2018/Casual.xml", {200, std::string(2u << 20, ' ') + MenuDoc(server.base())});
  AdsWorld w(server.base());
  RunUntil(w, 3, [] { return Log::Contains("menu-ad XML not loaded"); });
  EXPECT_TRUE(Log::Contains("larger than"));
  EXPECT_TRUE(w.manager->MenuAdImgLink.empty());
}

TEST(RemoteConfig, FirstSceneWithTheSampleDocumentsReachesTheMenuWithTheirSettings) {
  ConfigServer server;
  const auto remote = ContentPaths::Root() / "remote";
  for (const auto& e : std::filesystem::recursive_directory_iterator(remote)) {
    if (!e.is_regular_file()) continue;
    std::string body = ReadFile(e.path());
    // Only the documents are rewritten, since they name their pictures and videos by the sample
    // address; 22 is the length of that address, and other files are served byte for byte.
    if (e.path().extension() == ".xml")
      for (size_t at = body.find("http://127.0.0.1:8642/"); at != std::string::npos;
           at = body.find("http://127.0.0.1:8642/", at))
        body.replace(at, 22, server.base());
    // The path relative to the folder, with forward slashes on any platform, becomes the request
    // path.
    server.Set("/" + std::filesystem::relative(e.path(), remote).generic_string(),
               {200, body, "application/octet-stream"});
  }
  TempFolder temp;
  FreshPlayerOn(temp);
  AdManager::OverrideConfigServer(server.base());
  Log::Clear();
  {
    Engine engine;
    SceneManager::LoadSceneNow("FirstScene");
    RealtimeFrames frames(engine);
    // Both conditions are needed, because the menu can open on the first picture before the
    // settings have been read.
    ASSERT_TRUE(frames.Run(6, [] {
      return SceneManager::ActiveSceneIndex() == 1 && XMLLoadHandler::Instance &&
             XMLLoadHandler::Instance->IsXmlDataLoaded;
    }));
    AdManager* m = AdManager::instance.Get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->RotationAdsList, (std::vector<int>{2, 3}));  // per-app 2_3_4, Audience Network off
    EXPECT_EQ(m->RateCoins, 200);
    EXPECT_EQ(m->MenuAdImgLink.size(), 3u);
    // The first menu-ad image waits in the menu-ad page's picture for the menu to report.
    ASSERT_NE(MenuAdPageHandler::instance, nullptr);
    ASSERT_NE(MenuAdPageHandler::instance->MenuAdImgNew.Get(), nullptr);
    ASSERT_FALSE(m->MenuAdTextures.empty());
    EXPECT_EQ(MenuAdPageHandler::instance->MenuAdImgNew.Get()->texture, m->MenuAdTextures[0]);
    EXPECT_GT(m->MenuAdTextures[0]->width(), 0);
    EXPECT_EQ(m->WelcomeGiftReward, 500);
    frames.Run(3, [m] { return m->MiniGameAdsDownloadedIndexList.size() == 2; });
    EXPECT_EQ(m->MiniGameAdsDownloadedIndexList.size(), 2u);
    // The log was cleared before the engine started, so this covers the whole start: the sample
    // content must load without a single error line.
    for (const auto& l : Log::Lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
  }
  // The server address, reachability and preference store are global, so they are put back for the
  // tests that follow, after the block above has destroyed the engine.
  AdManager::OverrideConfigServer("");
  Net::SetReachabilityOverride(std::nullopt);
  PlayerPrefs::SetBackend(nullptr);
}
