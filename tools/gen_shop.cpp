// The character shop's interface prefabs, written by gen_content (see gen_shop.h). Canvas
// pixels: the block is laid out around its own origin, about 1040 × 640.
#include "gen_shop.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gen_json.h"
#include "gen_marks.h"
#include "gen_tweens.h"

namespace fs = std::filesystem;
using J = nlohmann::ordered_json;
using namespace gen::tweens;

namespace {

using namespace gen::json;

// ShopBlock fills every set with three cards, so kCharacters has to stay 3 × kSets (18 = 3 × 6).
// If only one of the two changes, the controller's card paths and the cards really built no longer
// match.
constexpr int kCharacters = 18;
constexpr int kSets = 6;
// A spacing of 300 leaves 20 pixels between cards 280 wide; a row of three reaches 440 either side
// of its centre, just short of the arrows, whose inner edges are at 447.
constexpr double kCardWidth = 280, kCardHeight = 450, kCardSpacing = 300;
// Shared by the select, buy and video buttons and the SELECTED label, which all sit on the same
// spot of a card. A 76-high button here ends at -216, inside the card's lower edge at -225.
constexpr double kButtonY = -178;

// An object at the origin gets no "transform" key at all, so code that edits the position
// afterwards has to create it, as operator[] does.
J Obj(const std::string& name, double x = 0, double y = 0) {
  J o{{"name", name}};
  if (x != 0 || y != 0) o["transform"]["position"] = J::array({x, y, 0.0});
  return o;
}

// With an empty sprite name the "sprite" key is left out rather than written as an empty string.
J Image(const std::string& sprite, const J& color, J size) {
  J c{{"type", "Image"}};
  if (!sprite.empty()) c["sprite"] = sprite;
  c["color"] = color;
  c["size"] = std::move(size);
  return c;
}
J Text(const std::string& text, int fontSize, const J& color, bool bold, J size) {
  return J{{"type", "Text"}, {"text", text}, {"fontSize", fontSize},
           {"color", color}, {"bold", bold}, {"size", std::move(size)}};
}
J Label(const std::string& name, const std::string& text, int fontSize, double x, double y,
        const J& color = Col(1, 1, 1), bool bold = true, J size = Size(260, 70)) {
  // The Text is the label's first component; BesideMark relies on that when it resizes the box
  // through components[0].
  J o = Obj(name, x, y);
  Add(o, Text(text, fontSize, color, bold, std::move(size)));
  return o;
}
/// A control: a button picture, a label as its first child, and the operation a tap calls.
J Button(const std::string& name, const std::string& label, double x, double y, const J& color, double w, double h,
         const std::string& target, const std::string& op, int fontSize = 40) {
  J o = Obj(name, x, y);
  Add(o, Image("button", color, Size(w, h)));
  Add(o, J{{"type", "Button"}, {"target", target}, {"onClick", op}});
  Add(o, Wobble());
  // The label must stay the first child: Card and Variant reach it as children[0], so icons are
  // added only after this. Its box is the full size of the button until a caller changes it.
  Child(o, Label(name + "Label", label, fontSize, 0, 0, Col(1, 1, 1), true, Size(w, h)));
  return o;
}

// --- the shop block ------------------------------------------------------------------------

J Card(int index, const std::string& path) {
  // The column comes from the index within its set: card 3 stands at -300, card 4 at 0, card 5 at
  // 300. `path` must be the card's full path from the prefab's root, because the controller's
  // references and the buttons' targets are built from it.
  J card = Obj("Card" + std::to_string(index), (index % 3 - 1) * kCardSpacing, 0);
  // The look of a card that is only locked; the others take one of BackPatchSprites.
  Add(card, Image("button", Col(0.5, 0.54, 0.64), Size(kCardWidth, kCardHeight)));
  Add(card, J{{"type", "UpgradeBtnsController"},
              {"SelectBtn", path + "/SelectBtn"},
              {"WatchToGetBtn", path + "/WatchToGetBtn"},
              {"BuyBtn", path + "/BuyBtn"},
              {"SelectedTxtObj", path + "/SelectedTxt"},
              {"Index", index},
              {"LockImg", path + "/Lock"},
              {"BackPatch", path},
              {"BackPatchSprites", J::array({J{{"sprite", "button"}, {"color", Col(0.93, 0.94, 1.0)}},
                                             J{{"sprite", "button"}, {"color", Col(0.78, 0.6, 0.98)}}})}});
  // Indices count from 0 but the number shown counts from 1, so card 0 reads "1".
  Child(card, Label("Number", std::to_string(index + 1), 34, -100, 190, Col(0.2, 0.22, 0.35), true, Size(70, 50)));
  Child(card, Button("SelectBtn", "SELECT", 0, kButtonY, Col(0.2, 0.68, 0.32), 230, 76, path, "SelectBtnClick"));
  // Characters are bought with the game's coins: the coin and the price, as the balance shows
  // them (the showroom's gold has bars of its own).
  J buy = Button("BuyBtn", "0", 0, kButtonY, Col(0.98, 0.62, 0.1), 230, 76, path, "BuyBtnClick");
  // Replaces the default name "BuyBtnLabel". The label moves 22 to the right to make room for the
  // coin, which covers -96 to -48 of a button reaching from -115 to 115.
  buy["children"][0]["name"] = "Price";
  buy["children"][0]["transform"]["position"] = V(22, 0, 0);
  J coin = Obj("CoinIcon", -72, 0);
  Add(coin, Image("coin", Col(1, 0.86, 0.2), Size(48, 48)));
  Child(buy, std::move(coin));
  Child(card, std::move(buy));
  J video = Button("WatchToGetBtn", "  VIDEO", 0, kButtonY, Col(0.55, 0.25, 0.85), 230, 76, path, "WatchToGetBtnClick");
  J play = Obj("PlayIcon", -78, 0);
  Add(play, Image("play", Col(1, 1, 1), Size(36, 36)));
  Child(video, std::move(play));
  Child(card, std::move(video));
  Child(card, Label("SelectedTxt", "SELECTED", 40, 0, kButtonY, Col(0.1, 0.58, 0.25)));
  J lock = Obj("Lock", 100, 180);
  Add(lock, Image("lock", Col(0.95, 0.8, 0.25), Size(64, 76)));
  Child(card, std::move(lock));
  return card;
}

J ShopBlock() {
  const std::string root = "ShopBlock";
  J block = Obj(root);
  J cards = J::array(), sets = J::array(), buy = J::array(), video = J::array(), prices = J::array();
  for (int i = 0; i < kCharacters; ++i) {
    const std::string card = root + "/Sets/Set" + std::to_string(i / 3) + "/Card" + std::to_string(i);
    // The set number is i / 3, so character 7 is "ShopBlock/Sets/Set2/Card7". The building loop
    // below spells the same path from s and k, and the two must agree.
    cards.push_back(J{{"path", card}, {"component", "UpgradeBtnsController"}});
    // Each character gets an entry, video ones and the first included, so the list position is the
    // character's index: 5 costs 5000.
    prices.push_back(1000 * i);
    // Every third character from 4 on comes with a video; the others are sold for coins.
    if (i == 0) continue;
    // This puts 4, 7, 10, 13 and 16 in the video list. Character 1 also leaves remainder 1 but is
    // kept for coins by i > 1, and character 0 is in neither list.
    if (i % 3 == 1 && i > 1)
      video.push_back(i);
    else
      buy.push_back(i);
  }
  for (int s = 0; s < kSets; ++s) sets.push_back(root + "/Sets/Set" + std::to_string(s));
  Add(block, J{{"type", "UpgradeController"},
               {"WatchToGetPlayerIndexList", video},
               {"BuyPlayerIndexList", buy},
               {"PlayerPriceList", prices},
               {"UpgradePlayersBtnsList", cards},
               {"G_NextBtn", root + "/NextBtn"},
               {"G_PrevBtn", root + "/PrevBtn"},
               {"PlayerSets", sets},
               {"TotalSets", kSets}});

  J back = Obj("Back");
  Add(back, Image("button", Col(0.1, 0.13, 0.3, 0.88), Size(1040, 640)));
  Child(block, std::move(back));
  Child(block, Label("Title", "CHARACTERS", 54, 0, 268, Col(1, 1, 1), true, Size(700, 80)));

  // Lowered by 20 to clear the title: the cards then reach up to 205, while the title's box ends
  // at 228.
  J setsObj = Obj("Sets", 0, -20);
  // The six sets lie on top of each other at the same place, and none is written as inactive here;
  // the controller receives their paths in PlayerSets.
  for (int s = 0; s < kSets; ++s) {
    J set = Obj("Set" + std::to_string(s));
    for (int k = 0; k < 3; ++k) {
      const int i = s * 3 + k;
      Child(set, Card(i, root + "/Sets/Set" + std::to_string(s) + "/Card" + std::to_string(i)));
    }
    Child(setsObj, std::move(set));
  }
  Child(block, std::move(setsObj));
  Child(block, Button("NextBtn", ">", 485, -20, Col(0.98, 0.62, 0.1), 76, 150, root, "NextBtnClick", 64));
  Child(block, Button("PrevBtn", "<", -485, -20, Col(0.98, 0.62, 0.1), 76, 150, root, "PrevBtnClick", 64));
  return block;
}

// --- the watch-video upgrade popup -----------------------------------------------------------

J Variant(int n, const std::string& root, const std::string& title, const std::string& body, const J& color) {
  // The number becomes part of the name, which has to match the "/Variant0" and "/Variant1" paths
  // given to the popup's script.
  J v = Obj("Variant" + std::to_string(n));
  Add(v, Image("button", color, Size(860, 720)));
  Child(v, Label("Title", title, 64, 0, 250, Col(1, 1, 1), true, Size(800, 100)));
  Child(v, Label("Body", body, 44, 0, 60, Col(1, 1, 1), false, Size(800, 200)));
  J icon = Obj("Icon", 0, -100);
  Add(icon, Image("play", Col(1, 1, 1, 0.9), Size(110, 110)));
  Child(v, std::move(icon));
  J watch = Button("WatchBtn", "WATCH VIDEO", 0, -255, Col(0.2, 0.68, 0.32), 520, 120, root,
                   "WatchvideoUpgradebuttonfunction", 52);
  // Needs the same width and height as the button and the mark. For 520 × 120 the mark ends at
  // -170.6 and the label's box runs from -160.6 to 240, leaving 10 between them.
  gen::marks::BesideMark(watch["children"][0], 520, 120);
  Child(watch, gen::marks::VideoMark(520, 120));
  Add(watch, Throb());
  Child(v, std::move(watch));
  return v;
}

J WatchVideoUpgradePopup() {
  const std::string root = "WatchVideoUpgradePopup";
  J popup = Obj(root);
  // Its own canvas over the pages; the dimmed backdrop takes the taps meant for what is behind.
  Add(popup, J{{"type", "Canvas"}, {"sortingOrder", 20}});
  Add(popup, Image("", Col(0, 0, 0, 0.6), Size(1080, 1920)));
  Anchor(popup, "Fill");
  Add(popup, Fade("FadeIn", 0.6, 0.3));
  Add(popup, J{{"type", "Watchvideoupgradescript"},
               {"Rewardpopuptypes", J::array({root + "/Variant0", root + "/Variant1"})},
               {"Allclaimsbuttons", J::array({root + "/CloseBtn"})}});
  Child(popup,
        Variant(0, root, "WATCH A VIDEO", "A short video keeps\nthe game free to play", Col(0.2, 0.3, 0.7, 0.97)));
  Child(popup,
        Variant(1, root, "ENJOYING THE RUN?", "Support us by watching\na short video", Col(0.55, 0.22, 0.6, 0.97)));
  // One close button serves both variants, so it hangs on the popup and not on a panel. At (370,
  // 300) its 80-pixel picture ends 20 inside the top right corner of an 860 × 720 panel.
  J close = Obj("CloseBtn", 370, 300);
  Add(close, Image("close", Col(1, 1, 1), Size(80, 80)));
  Add(close, J{{"type", "Button"}, {"target", root}, {"onClick", "Closebuttonfunction"}});
  Add(close, Wobble());
  Child(popup, std::move(close));
  return popup;
}

}  // namespace

void WriteShopContent(const fs::path& resources) {
  // The paths inside each prefab start with its root object's name, so renaming a root means
  // changing the `root` string its builder uses, not just the file name.
  Write(resources / "UI" / "ShopBlock.json", ShopBlock());
  Write(resources / "UI" / "WatchVideoUpgradePopup.json", WatchVideoUpgradePopup());
}
