// Pictures made of pixels: a RawImage draws its shared picture where its object sits (whole or
// keeping the picture's shape), follows new frames written into it, fades with "SetAlpha" and
// draws nothing without pixels; the desktop video player fills its picture as it plays, for
// the file's length, looping when asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/core/Engine.h"
#include "platform/render/CanvasImage.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiTypes.h"
#include "platform/video/VideoPlayer.h"

namespace fr {
namespace {

std::shared_ptr<CanvasImage> Picture(int w, int h, uint8_t shade = 200) {
  return std::make_shared<CanvasImage>(w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4, shade));
}

class RawImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiTypes();
    renderer = &Renderer::Install(engine);
    renderer->AddCanvasPass([this](CanvasPainter& p) { painted = p.commands(); }, 5000);
    GameObject* root = engine.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    tile = engine.CreateObject("Tile", root);
    tile->transform().localPosition = {100, -200, 0};
    raw = tile->AddComponent<RawImage>();
    raw->size = {400, 400};
  }
  std::vector<const CanvasCommand*> Images() const {
    std::vector<const CanvasCommand*> out;
    for (const auto& c : painted)
      if (c.kind == CanvasCommand::Kind::Image) out.push_back(&c);
    return out;
  }
  Engine engine;
  Renderer* renderer = nullptr;
  GameObject* tile = nullptr;
  RawImage* raw = nullptr;
  std::vector<CanvasCommand> painted;
};

TEST_F(RawImageTest, DrawsItsPictureWhereItsObjectSitsAndFollowsNewFrames) {
  engine.RunFrames(1);
  EXPECT_TRUE(Images().empty()) << "no picture yet: nothing drawn";

  auto photo = Picture(4, 2);
  raw->texture = photo;
  engine.RunFrames(1);
  ASSERT_EQ(Images().size(), 1u);
  const CanvasCommand& c = *Images()[0];
  EXPECT_EQ(c.image.get(), photo.get());
  // Centred at the canvas's middle plus the local position: (640, 760), 400 × 400.
  EXPECT_FLOAT_EQ(c.corners[0].x, 440);
  EXPECT_FLOAT_EQ(c.corners[0].y, 560);
  EXPECT_FLOAT_EQ(c.corners[2].x, 840);
  EXPECT_FLOAT_EQ(c.corners[2].y, 960);
  EXPECT_EQ(renderer->stats().canvasImages, 1);

  // Keeping the picture's shape: a 2 : 1 picture in a square box is half as tall.
  raw->preserveAspect = true;
  tile->transform().localScale = {0.5f, 0.5f, 1};
  engine.RunFrames(1);
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_FLOAT_EQ(Images()[0]->corners[2].x - Images()[0]->corners[0].x, 200);
  EXPECT_FLOAT_EQ(Images()[0]->corners[2].y - Images()[0]->corners[0].y, 100);

  // A new frame written into the shared picture is what the next draw shows.
  const uint64_t before = photo->version();
  photo->Replace(2, 2, std::vector<uint8_t>(16, 10));
  engine.RunFrames(1);
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_EQ(Images()[0]->image->version(), before + 1);
  EXPECT_FLOAT_EQ(Images()[0]->corners[2].x - Images()[0]->corners[0].x, 200);  // square now
}

TEST_F(RawImageTest, FadesWithSetAlphaAndHidesWithItsObject) {
  raw->texture = Picture(2, 2);
  ASSERT_TRUE(tile->SendMessage("SetAlpha", 0.25f));
  engine.RunFrames(1);
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_FLOAT_EQ(Images()[0]->color.a, 0.25f);
  tile->SendMessage("SetAlpha", 0.0f);
  engine.RunFrames(1);
  EXPECT_TRUE(Images().empty());
  tile->SendMessage("SetAlpha", 1.0f);
  tile->SetActive(false);
  engine.RunFrames(1);
  EXPECT_TRUE(Images().empty());
  // A picture that could not be made (wrong byte count) stays empty and is not drawn.
  tile->SetActive(true);
  raw->texture = std::make_shared<CanvasImage>(3, 3, std::vector<uint8_t>(5, 0));
  engine.RunFrames(1);
  EXPECT_TRUE(Images().empty());
}

struct TempVideo {
  std::filesystem::path path;
  explicit TempVideo(const std::string& body) {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("flock-video-" + std::to_string(rd()) + ".MP4");
    std::ofstream(path) << body;
  }
  ~TempVideo() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
};

TEST(VideoPlayerTest, APreparedFilePlaysForItsLengthIntoItsPictureThenStopsOrLoops) {
  TempVideo file("length=2\nclip");
  Engine engine;
  auto* player = engine.CreateObject("Video")->AddComponent<VideoPlayer>();
  const auto picture = player->texture();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 0);
  player->url = file.path.string();
  player->Play();
  EXPECT_FALSE(player->isPrepared());
  engine.RunFrames(1);
  ASSERT_TRUE(player->isPrepared());
  EXPECT_DOUBLE_EQ(player->length(), 2);
  EXPECT_EQ(picture, player->texture()) << "the same picture for the player's life";
  EXPECT_EQ(picture->width(), VideoPlayer::kFrameWidth);

  const std::vector<uint8_t> early = picture->pixels();
  engine.RunSeconds(1);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->time, 1, 0.05);
  EXPECT_NE(picture->pixels(), early) << "the frames move on";
  engine.RunSeconds(1.5f);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->time, 2);

  // Looping: past its end it starts again and keeps playing.
  player->isLooping = true;
  player->time = 0;
  player->Play();
  engine.RunSeconds(2.5f);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->time, 0.5, 0.05);
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->time, 0);

  // A file that is not there fails to prepare and never plays.
  player->url = (file.path.parent_path() / "no-such-video.MP4").string();
  player->Prepare();
  engine.RunFrames(1);
  EXPECT_TRUE(player->prepareFailed());
  EXPECT_FALSE(player->isPrepared());
  player->Play();
  engine.RunFrames(2);
  EXPECT_FALSE(player->isPlaying());
}

}  // namespace
}  // namespace fr
