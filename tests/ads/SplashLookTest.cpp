// The splash page of the first scene shows the game: its mark (the game's icon, read from the
// content) and its name, large in the middle of the page and drawn over the splash video's
// picture, on a backdrop of the game's own blue.
#include <gtest/gtest.h>

#include <algorithm>

#include "FirstSceneWorld.h"
#include "platform/render/CanvasImage.h"
#include "platform/video/VideoPlayer.h"

using namespace fr;
using namespace fr::test;

TEST(SplashLook, TheSplashShowsTheGamesMarkAndNameOverTheVideo) {
  FirstSceneWorld w(/*stayInFirstScene=*/true);
  ASSERT_NE(w.manager, nullptr);
  VideoPlayer* video = w.manager->SplashVideo.Get();
  ASSERT_NE(video, nullptr);
  w.engine->RunFrames(2);
  ASSERT_TRUE(w.Find("AdManager/Canvas/Splash")->activeSelf());
  long videoAt = -1, markAt = -1, nameAt = -1;
  float markWidth = 0, videoWidth = 0;
  for (size_t i = 0; i < w.painted.size(); ++i) {
    const CanvasCommand& c = w.painted[i];
    if (c.kind == CanvasCommand::Kind::Image && c.image) {
      const float width = std::abs(c.corners[2].x - c.corners[0].x);
      if (c.image.get() == video->texture().get()) {
        videoAt = long(i);
        videoWidth = width;
      } else if (c.image->width() == 512 && c.image->height() == 512) {
        markAt = long(i);
        markWidth = width;
      }
    }
    if (c.kind == CanvasCommand::Kind::Text && c.text == "FLOCKRUN") nameAt = long(i);
  }
  ASSERT_GE(videoAt, 0) << "the splash video still plays in its picture";
  ASSERT_GE(markAt, 0) << "the game's mark, the 512-pixel icon from the content";
  ASSERT_GE(nameAt, 0);
  EXPECT_GT(markAt, videoAt) << "the mark is drawn over the video's picture";
  EXPECT_GE(markWidth, 500.0f) << "large on the page";
  EXPECT_GT(markWidth, videoWidth * 1.5f) << "the video's stand-in picture stays hidden under the mark";
}
