// Every control of the shipped scenes whose tap plays a rewarded video carries the video mark
// (a play triangle), so the player knows before the tap that a video comes.
#include <set>
#include <string>

#include "MenuFixture.h"
#include "platform/ui/Image.h"

namespace fr::test {
namespace {

// The operations that open a rewarded video, whichever page they are on.
const std::set<std::string> kVideoOps = {
    "WatchNGetButtonClick",             // +1000 COINS on the complete and fail pages
    "SkipBtnClick",                     // SKIP LEVEL on the fail page
    "PlayAreaSkipBtnClick",             // SKIP during play
    "ClaimBtnClick",                    // the new-character claim, the magic box's +18 STARS
    "WatchToGetBtnClick",               // a shop card's video
    "WatchvideoUpgradebuttonfunction",  // the shop's video pop-up
    "WatchVideoClick",                  // the coins claim pop-up's video for more
};

bool HasPlayMark(const GameObject& o) {
  for (const auto& c : o.children()) {
    if (const Image* img = c->GetComponent<Image>(); img && img->sprite == "play" && c->activeSelf()) return true;
    if (HasPlayMark(*c)) return true;
  }
  return false;
}

void Collect(const GameObject& o, const std::string& path, std::set<std::string>& marked,
             std::set<std::string>& unmarked, std::set<std::string>& ops) {
  const std::string here = path.empty() ? o.name : path + "/" + o.name;
  if (const Button* b = o.GetComponent<Button>(); b && kVideoOps.count(b->onClick)) {
    (HasPlayMark(o) ? marked : unmarked).insert(here);
    ops.insert(b->onClick);
  }
  for (const auto& c : o.children()) Collect(*c, here, marked, unmarked, ops);
}

class VideoMarks : public MenuScenario, public ::testing::WithParamInterface<const char*> {};

TEST_P(VideoMarks, EveryVideoControlCarriesThePlayMark) {
  Load(GetParam());
  std::set<std::string> marked, unmarked, ops;
  for (const auto& root : engine->Roots()) Collect(*root, "", marked, unmarked, ops);
  EXPECT_FALSE(marked.empty()) << "the scene has video controls";
  for (const std::string& path : unmarked) ADD_FAILURE() << path << " plays a video but shows no video mark";
}

INSTANTIATE_TEST_SUITE_P(Scenes, VideoMarks, ::testing::Values("FirstScene", "InGameFinal"),
                         [](const auto& tc) { return std::string(tc.param); });

}  // namespace
}  // namespace fr::test
