// The start-up's configuration fetches against a local server that fails in the ways real
// networks do: refused, held, cut off half-way, HTTP 500, 50 MB answers and pictures that do
// not decode. Frames follow the wall clock (as on a device), and each case checks what the
// player sees (the menu, its ad) and what the store and the data folder hold afterwards.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FaultServer.h"
#include "ads/AdsWorld.h"
#include "platform/content/ContentPaths.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"
#include "platform/net/RealtimeFrames.h"
#include "platform/render/CanvasImage.h"

using namespace fr;
using namespace fr::test;

namespace {

constexpr size_t k50MB = 50u << 20;

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// A complete main document naming one full-screen and one mini cross-promotion video, so a
/// document that is read leaves their names in the store.
std::string MainDoc(const std::string& base) {
  return R"(<?xml version="1.0"?><GameData>
  <PopUpLvls RateInLvls="3" ShareInLvls="5" Unlockupgradevideo="10"/>
  <Coins RateCoins="210" ShareCoins="160"/>
  <AdType RotationType="2" RotationRewardType="2"/>
  <Desc RateDesc="Rate" ShareDesc="Share"/>
  <Addelay lcaddelay="0.5" lfaddelay="0.5" prelfdelay="0.5" upldelay="0.5" Addelay="80" AdStartdelay="50"/>
  <shareLink urlFB=")" +
         base + R"(share"/>
  <AdIn pages="1_0_0_4_0_6" MenuAdInPages="1_0_0_0_0" startFrom="1" moregames="1"/>
  <GamesAds video1=")" +
         base + R"(videos/promo.mp4" videoLink1="market://details?id=com.other.p" FileName1="promo"/>
  <MiniGamesAds video1=")" +
         base + R"(videos/cut.mp4" videoLink1="market://details?id=com.other.a" FileName1="cut" video2=")" + base +
         R"(videos/huge.mp4" videoLink2="market://details?id=com.other.b" FileName2="huge"/>
</GameData>)";
}

std::string MenuDoc(const std::string& base) {
  return R"(<games><common MgLink=")" + base + R"(mg" exitLink=")" + base + R"(exit"/>
  <Portrait mimg1=")" +
         base + R"(images/a.png" linkto1="market://details?id=com.other.a" mimg2=")" + base +
         R"(images/b.png" linkto2="market://details?id=com.other.b"/>
  <moregames mgImgLink1=")" +
         base + R"(images/mg.png" mgLinkto1="market://details?id=com.other.c"/></games>)";
}

std::string AppDoc() {
  return R"(<GameData><AdType RotationType="3" RotationRewardType="3"/><VantelAds ID="77"/></GameData>)";
}

std::string Png() { return ReadFile(ContentPaths::Root() / "remote/images/menuad1.png"); }

const std::string kMainPath = "/ads2018/allcomman.xml";
const std::string kMenuPath = "/ads2018/Casual.xml";
std::string AppPath() { return "/apps/" + Application::identifier() + ".xml"; }

/// Every document, picture and video answered well.
void ServeAll(FaultServer& s) {
  s.Set(AppPath(), {200, AppDoc()});
  s.Set(kMainPath, {200, MainDoc(s.base())});
  s.Set(kMenuPath, {200, MenuDoc(s.base())});
  for (const char* p : {"/images/a.png", "/images/b.png", "/images/mg.png"}) s.Set(p, {200, Png(), "image/png"});
  for (const char* p : {"/videos/promo.mp4", "/videos/cut.mp4", "/videos/huge.mp4"})
    s.Set(p, {200, "length=2\nvideo", "video/mp4"});
}

/// `body` followed by white space, cut where the white space starts: what arrives is a
/// well-formed document, so only the transport's error tells that it is not all there.
FaultServer::Answer CutAfter(const std::string& body) {
  return {200, body + std::string(256u << 10, ' '), "text/xml", FaultServer::Fault::Cut, body.size()};
}

float RunUntil(AdsWorld& w, float seconds, const std::function<bool()>& done) {
  RealtimeFrames frames(*w.engine);
  return frames.Run(seconds, done) ? Time::time : -1.0f;
}

bool MenuOpen() { return SceneManager::ActiveSceneIndex() == 1; }

bool MenuAdShown() { return MenuAdPageHandler::instance && MenuAdPageHandler::instance->menuAdPicture; }

/// The keys a read main document writes.
const char* const kVideoKeys[] = {"GameVideoFileName_1", "MiniGameVideoFileName_1", "MiniGameVideoFileName_2"};

/// Files in the data folder other than the analytics log: videos, and anything half-written.
std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    // The game's own records (analytics lines, the menu's notification schedule) are not
    // downloads; everything else in the folder came from the network.
    if (e.path().filename() != "analytics.jsonl" && e.path().filename() != "notifications.json")
      names.push_back(e.path().filename().string());
  return names;
}

/// A real PNG of w × h one-bit grey pixels (all black): a few kilobytes that unpack to
/// w × h × 4 bytes of picture.
std::string BlackPng(uint32_t w, uint32_t h) {
  auto be32 = [](std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xff));
  };
  auto chunk = [&](std::string& out, const char* type, const std::string& data) {
    be32(out, uint32_t(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    be32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
  };
  std::string header;
  be32(header, w);
  be32(header, h);
  header += std::string("\x01\x00\x00\x00\x00", 5);            // depth 1, grey, deflate, no filter, no interlace
  const std::string raw(size_t(h) * (1 + (w + 7) / 8), '\0');  // each row: filter 0, then zero bits
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
            uLong(raw.size()), 9);
  packed.resize(packedSize);
  std::string png = "\x89PNG\r\n\x1a\n";
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", "");
  return png;
}

/// Fetches `url` as a picture in `engine` with the shipped limits, frames following the clock.
HttpRequestPtr FetchPicture(Engine& engine, const std::string& url, float seconds) {
  auto req = HttpClient::Fetch(url, FetchKind::Image, FetchLimits{});
  RealtimeFrames frames(engine);
  frames.Run(seconds, [&] { return req->done(); });
  return req;
}

}  // namespace

TEST(NetworkFaults, PicturesOverTheirPixelCapAreRefusedBeforeTheyAreDecoded) {
  struct Case {
    uint32_t w, h;
    bool decoded;
  };
  const Case cases[] = {{4096, 4096, true}, {4097, 4096, false}, {2048, 8193, false}, {8000, 8000, false}};
  FaultServer server;
  Engine engine;
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h);
    SCOPED_TRACE(name);
    const std::string png = BlackPng(c.w, c.h);
    EXPECT_LT(png.size(), 300u << 10) << "a small download";
    server.Set("/" + name + ".png", {200, png, "image/png"});
    const HttpRequestPtr req = FetchPicture(engine, server.base() + name + ".png", 20);
    ASSERT_TRUE(req->done());
    EXPECT_EQ(req->ok(), c.decoded) << req->error();
    if (c.decoded) {
      ASSERT_TRUE(req->image());
      EXPECT_EQ(req->image()->width(), int(c.w));
    } else {
      EXPECT_FALSE(req->image());
      EXPECT_NE(req->error().find("picture of " + std::to_string(c.w) + " x " + std::to_string(c.h) + " pixels"),
                std::string::npos)
          << req->error();
    }
  }
}

// The menu-ad and more-games pictures of a document, each 8000 x 8000: none is decoded (today
// each took 256 MB), the slots stay empty, and the menu opens on its usual timing.
TEST(NetworkFaults, HugePicturesInTheDocumentsLeaveTheirSlotsEmpty) {
  FaultServer server;
  ServeAll(server);
  const std::string png = BlackPng(8000, 8000);
  for (const char* p : {"/images/a.png", "/images/b.png", "/images/mg.png"}) server.Set(p, {200, png, "image/png"});
  AdsWorld w(server.base());
  ASSERT_GT(RunUntil(w, 6, MenuOpen), 0);
  RunUntil(w, 4, [] { return HttpClient::InFlight() == 0 && Log::Contains("DownloadImg error"); });
  EXPECT_FALSE(MenuAdShown());
  ASSERT_EQ(w.manager->MenuAdTextures.size(), 2u);
  EXPECT_FALSE(w.manager->MenuAdTextures[0]);
  ASSERT_EQ(w.manager->MgImgList.size(), 1u);
  EXPECT_FALSE(w.manager->MgImgList[0]);
  EXPECT_TRUE(Log::Contains("menuAd not loaded=picture of 8000 x 8000 pixels"));
  EXPECT_TRUE(w.loader->IsXmlDataLoaded);
}

// A server that keeps sending a byte every 100 ms never counts as stalled; the whole-fetch
// limit every fetch carries ends it anyway, with an error.
TEST(NetworkFaults, ADripThatNeverEndsIsCutOffByTheFetchTimeLimit) {
  FaultServer server;
  server.Set("/drip.png", {200, "", "image/png", FaultServer::Fault::Drip});
  const FetchLimits shipped;
  ASSERT_GT(shipped.totalTimeout, 0);
  ASSERT_LE(shipped.totalTimeout, 60);
  Engine engine;
  const HttpRequestPtr req = FetchPicture(engine, server.base() + "drip.png", shipped.totalTimeout + 10);
  ASSERT_TRUE(req->done()) << "still dripping after " << shipped.totalTimeout + 10 << " s";
  EXPECT_FALSE(req->ok());
  EXPECT_NE(req->error().find("timed out"), std::string::npos) << req->error();
}

TEST(NetworkFaults, ConfigurationThatNeverArrivesWholeLeavesTheGameOnItsDefaults) {
  struct Case {
    const char* name;
    void (*spoil)(FaultServer&);
  };
  const Case cases[] = {
      {"refused", nullptr},
      {"HTTP 500",
       [](FaultServer& s) {
         for (const auto& p : {AppPath(), kMainPath, kMenuPath}) s.Set(p, {500, "<GameData/>"});
       }},
      {"cut off half-way",
       [](FaultServer& s) {
         s.Set(AppPath(), CutAfter(AppDoc()));
         s.Set(kMainPath, CutAfter(MainDoc(s.base())));
         s.Set(kMenuPath, CutAfter(MenuDoc(s.base())));
       }},
      {"50 MB",
       [](FaultServer& s) {
         for (const auto& p : {AppPath(), kMainPath, kMenuPath})
           s.Set(p, {200, MainDoc(s.base()) + std::string(k50MB, ' ')});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string base;
    std::unique_ptr<FaultServer> server;
    if (c.spoil) {
      server = std::make_unique<FaultServer>();
      ServeAll(*server);
      c.spoil(*server);
      base = server->base();
    } else {
      FaultServer gone;
      base = gone.base();  // nothing listens there once it is gone
    }
    AdsWorld w(base);
    const float openedAt = RunUntil(w, 6, MenuOpen);
    ASSERT_GT(openedAt, 0) << "the menu never opened";
    EXPECT_LT(openedAt, 4.3f);
    RunUntil(w, 3, [] { return HttpClient::InFlight() == 0 && Log::Contains("XML downloading error"); });
    // The player: the menu, with no menu ad.
    EXPECT_FALSE(MenuAdShown());
    EXPECT_TRUE(w.manager->MenuAdImgLink.empty());
    // The settings: the built-in ones.
    EXPECT_FALSE(w.loader->IsXmlDataLoaded);
    EXPECT_TRUE(Log::Contains("XML downloading error"));
    EXPECT_EQ(w.manager->RotationAdsList, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w.manager->AdDelay, 90);
    EXPECT_EQ(w.manager->RateCoins, 0);
    EXPECT_NE(w.ads->VantelGameID, "77");
    // The store and the data folder: nothing from a document that did not arrive whole.
    for (const char* key : kVideoKeys) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(FilesIn(w.temp.data()).empty());
  }
}

TEST(NetworkFaults, HeldAnswersNeverHoldTheFrameLoopAndArriveLate) {
  FaultServer server;
  ServeAll(server);
  for (const auto& p : {AppPath(), kMainPath, kMenuPath}) {
    FaultServer::Answer a{200, p == kMainPath   ? MainDoc(server.base())
                               : p == kMenuPath ? MenuDoc(server.base())
                                                : AppDoc()};
    a.fault = FaultServer::Fault::Hold;
    server.Set(p, a);
  }
  AdsWorld w(server.base());
  const float openedAt = RunUntil(w, 6, MenuOpen);
  ASSERT_GT(openedAt, 0);
  EXPECT_LT(openedAt, 4.3f);
  // The menu opened on time while the server had been asked and had answered nothing: had a
  // frame waited for the network, it would have waited for good.
  EXPECT_GE(server.received(), 1);
  EXPECT_EQ(server.answered(), 0);
  EXPECT_FALSE(w.loader->IsXmlDataLoaded);
  EXPECT_FALSE(PlayerPrefs::HasKey("GameVideoFileName_1"));

  // Let go, the documents arrive after the menu is up and still take effect.
  server.Release();
  RunUntil(w, 5, [&] { return w.loader->IsXmlDataLoaded; });
  EXPECT_TRUE(w.loader->IsXmlDataLoaded);
  EXPECT_EQ(w.manager->RateCoins, 210);
  EXPECT_EQ(w.manager->RotationAdsList, (std::vector<int>{3}));  // the per-app rotation
  EXPECT_EQ(PlayerPrefs::GetString("GameVideoFileName_1"), "promo.MP4");
  EXPECT_TRUE(MenuOpen());
}

TEST(NetworkFaults, PicturesThatDoNotDecodeLeaveTheirSlotsEmpty) {
  FaultServer server;
  ServeAll(server);
  for (const char* p : {"/images/a.png", "/images/b.png", "/images/mg.png"})
    server.Set(p, {200, "\x89PNG\r\n\x1a\n this is not a picture", "image/png"});
  AdsWorld w(server.base());
  const float openedAt = RunUntil(w, 6, MenuOpen);
  ASSERT_GT(openedAt, 0);
  // No first picture arrived, so the menu waits the full 4 s, and shows no menu ad.
  EXPECT_GE(openedAt, 3.9f);
  EXPECT_LT(openedAt, 4.3f);
  RunUntil(w, 2, [] { return HttpClient::InFlight() == 0 && Log::Contains("DownloadImg error"); });
  EXPECT_FALSE(MenuAdShown());
  ASSERT_EQ(w.manager->MenuAdImgLink.size(), 2u);
  ASSERT_EQ(w.manager->MenuAdTextures.size(), 1u + 1u);
  EXPECT_FALSE(w.manager->MenuAdTextures[0]);
  EXPECT_FALSE(w.manager->MenuAdTextures[1]);
  ASSERT_EQ(w.manager->MgImgList.size(), 1u);
  EXPECT_FALSE(w.manager->MgImgList[0]);
  EXPECT_TRUE(Log::Contains("menuAd not loaded="));
  EXPECT_TRUE(Log::Contains("XMLLoadHandler DownloadImg error 1111="));
  // The documents themselves were fine: their settings hold.
  EXPECT_TRUE(w.loader->IsXmlDataLoaded);
  EXPECT_EQ(w.manager->RateCoins, 210);
  for (const auto& l : Log::Lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

TEST(NetworkFaults, VideoCutOffOrTooLargeIsNeitherKeptNorListed) {
  FaultServer server;
  ServeAll(server);
  const std::string video = "length=2\n" + std::string(200u << 10, 'v');
  server.Set("/videos/cut.mp4", {200, video, "video/mp4", FaultServer::Fault::Cut, video.size() / 2});
  server.Set("/videos/huge.mp4", {200, std::string(k50MB, 'v'), "video/mp4"});
  AdsWorld w(server.base());
  RunUntil(w, 8, [&] {
    return w.loader->IsXmlDataLoaded && HttpClient::InFlight() == 0 && Log::Count("Video download error") >= 2;
  });
  EXPECT_EQ(Log::Count("Video download error"), 2);
  EXPECT_TRUE(w.manager->MiniGameAdsDownloadedIndexList.empty());
  // The names came from a document that arrived whole; the files did not arrive and are absent.
  EXPECT_EQ(PlayerPrefs::GetString("MiniGameVideoFileName_1"), "cut.MP4");
  EXPECT_EQ(PlayerPrefs::GetString("MiniGameVideoFileName_2"), "huge.MP4");
  EXPECT_TRUE(FilesIn(w.temp.data()).empty()) << ::testing::PrintToString(FilesIn(w.temp.data()));
  EXPECT_TRUE(MenuOpen());
}
