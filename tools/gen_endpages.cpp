// The end pages of the game scene on the 1080 × 1920 portrait canvas (centre origin, y up).
// The level-complete canvas also carries its two bonus pages, drawn over it, so a bonus page's
// full-screen backdrop takes the taps meant for the page below.
#include "gen_endpages.h"

#include <array>
#include <string>

#include "gen_json.h"
#include "gen_marks.h"
#include "gen_tweens.h"

namespace {

using namespace gen::json;

using J = nlohmann::ordered_json;
using namespace gen::tweens;

J Obj(const std::string& name, double x = 0, double y = 0, bool active = true) {
  J o{{"name", name}};
  if (!active) o["active"] = false;
  if (x != 0 || y != 0) o["transform"]["position"] = J::array({x, y, 0});
  return o;
}

J Picture(const std::string& name, const std::string& sprite, double x, double y, double w, double h, const J& color,
          bool active = true) {
  J o = Obj(name, x, y, active);
  Add(o, J{{"type", "Image"}, {"sprite", sprite}, {"color", color}, {"size", Size(w, h)}});
  return o;
}

J Label(const std::string& name, const std::string& text, int size, double x, double y, bool bold = false,
        bool active = true) {
  J o = Obj(name, x, y, active);
  J t{{"type", "Text"}, {"text", text}, {"fontSize", size}};
  if (bold) t["bold"] = true;
  Add(o, t);
  return o;
}
/// `label` with a box of its own: what the page writes there is shrunk or wrapped to stay in it.
J Boxed(J label, double w, double h) {
  label["components"][0]["size"] = Size(w, h);
  return label;
}

/// A backdrop over the whole window at any screen shape; `entrance` plays the page's grow-in
/// clip when it shows.
J Backdrop(const std::string& name, const J& color, bool entrance) {
  J o = Picture(name, "", 0, 0, 1080, 1920, color);
  Anchor(o, "Fill");
  if (entrance) Add(o, J{{"type", "Animator"}, {"controller", "Page"}});
  return o;
}

/// A control: its picture, its label, and the operation a tap calls on `target`.
J Control(const std::string& name, const std::string& label, double x, double y, double w, double h, const J& color,
          const std::string& target, const std::string& op, bool active = true) {
  J o = Picture(name, "button", x, y, w, h, color, active);
  Add(o, J{{"type", "Button"}, {"target", target}, {"onClick", op}});
  Add(o, Wobble());
  Child(o, Boxed(Label(name + "Label", label, 52, 0, 0, true), w - 40, h));  // the control less a margin
  return o;
}

/// A control that plays a rewarded video: a control with the video mark at its left end and
/// its label moved right to make room.
J VideoControl(const std::string& name, const std::string& label, double x, double y, double w, double h,
               const J& color, const std::string& target, const std::string& op, bool active = true) {
  J o = Control(name, label, x, y, w, h, color, target, op, active);
  gen::marks::BesideMark(o["children"][0], w, h);
  Child(o, gen::marks::VideoMark(w, h));
  return o;
}

/// A flying picture template: hidden, with the chime it plays on arrival.
J Flyer(const std::string& name, const std::string& sprite, double size, const J& color, const std::string& clip) {
  J o = Picture(name, sprite, 0, 0, size, size, color, false);
  Add(o, J{{"type", "AudioSource"}, {"clip", clip}});
  return o;
}

/// The coin balance: a coin and the count beside it.
J CoinsPanel(const std::string& name, double x, double y) {
  J o = Picture(name, "button", x, y, 300, 100, Col(0, 0, 0, 0.45));
  Child(o, Picture("CoinIcon", "coin", -95, 0, 76, 76, Col(1, 0.82, 0.1)));
  Child(o, Boxed(Label("CoinsCount", "0", 56, 40, 0, true), 200, 100));  // right of the coin
  return o;
}

const J kGold = Col(1, 0.84, 0.1);
const J kGreen = Col(0.2, 0.8, 0.3);
const J kBlue = Col(0.3, 0.6, 1);
const J kOrange = Col(1, 0.6, 0.1);
const J kVideo = Col(0.62, 0.3, 0.95);
const J kGrey = Col(0.55, 0.55, 0.6);

J NewCharacterPage(const std::vector<std::string>& characterNames) {
  const std::string self = "LevelComplete/NewSkinUnlockPage";
  J root = Obj("NewSkinUnlockPage");
  J page = Backdrop("MainPage", Col(0.1, 0.08, 0.24, 0.97), true);
  J title = Label("Title", "NEW CHARACTER!", 88, 0, 720, true);
  title["components"][0]["size"] = Size(1000, 120);
  Add(title, Pop(0.5, 0.2));
  Child(page, title);
  // The name of the character on offer, under the title.
  J name = Label("CharacterName", "", 72, 0, 590, true);
  name["components"][0]["size"] = Size(1000, 100);
  name["components"][0]["color"] = kGold;
  Add(name, Pop(0.5, 0.4));
  Child(page, name);
  Child(page, Picture("Spotlight", "circle", 0, 0, 620, 620, Col(1, 1, 1, 0.12)));
  // The claim control (video or free) throbs; no-thanks comes in a moment later.
  J claim = VideoControl("B_Claim", "CLAIM", 0, -520, 560, 140, kVideo, self, "ClaimBtnClick");
  Add(claim, Throb());
  Child(page, claim);
  J free = Control("B_GetFree", "GET FREE", 0, -520, 560, 140, kGreen, self, "FreeClaimBtnClick", false);
  Add(free, Throb());
  Child(page, free);
  J noThanks = Control("B_NoThans", "NO THANKS", 0, -720, 420, 110, kGrey, self, "NoThanksBtnClick");
  Add(noThanks, Pop(0.4, 0.6));
  Child(page, noThanks);
  Child(root, page);
  J players = J::array();
  for (int i = 0; i < 18; ++i) players.push_back(J{{"resource", "Characters/Character_" + std::to_string(i)}});
  const std::string p = self + "/MainPage/";
  Add(root, J{{"type", "NewSkinUnlockPageHandler"},
              {"MainPage", self + "/MainPage"},
              {"B_Claim", p + "B_Claim"},
              {"B_NoThans", p + "B_NoThans"},
              {"B_GetFree", p + "B_GetFree"},
              {"Players", players},
              {"T_CharacterName", p + "CharacterName"},
              {"CharacterNames", characterNames}});
  return root;
}

J MagicBoxPage() {
  const std::string self = "LevelComplete/MagicBox";
  J root = Obj("MagicBox");
  J page = Backdrop("MagicBoxObj", Col(0.16, 0.06, 0.26, 0.97), false);
  Add(page, Fade("FadeIn", 0.97, 0.3));
  J boxTitle = Label("Title", "MAGIC BOX", 96, 0, 800, true);
  Add(boxTitle, Pop(0.5, 0.1));
  Child(page, boxTitle);
  J starsPanel = Picture("StarsPanel", "button", -280, 640, 300, 100, Col(0, 0, 0, 0.45));
  Child(starsPanel, Picture("StarIcon", "star", -95, 0, 80, 80, kGold));
  Child(starsPanel, Boxed(Label("StarsCount", "0/18", 52, 40, 0, true), 200, 100));
  Child(page, starsPanel);
  Child(page, CoinsPanel("CoinsPanel", 280, 640));
  // As the box opens, a star leaves the star counter and flies into the chest, shrinking and
  // spinning (it ends hidden behind the chest).
  J starOut = Picture("StarOutAnim", "star", -375, 520, 90, 90, kGold, false);
  Add(starOut, FlyTo(self + "/MagicBoxObj/StarIntoChest"));
  Child(page, starOut);
  Child(page, Obj("StarIntoChest", 0, 40));  // where the chest stands once it has risen
  // While the chest is open its glow stands behind it with the treasure heaped over the rim
  // (drawn before the chest, so the chest's front hides the lower half).
  J glow = Picture("TreasureGlow", "circle", 0, 40, 640, 640, Col(1, 0.85, 0.3, 0.35), false);
  for (int k = 0; k < 5; ++k)
    Child(glow, Picture("Treasure" + std::to_string(k + 1), k % 2 ? "star" : "coin", -140 + 70 * k,
                        140 + (k % 2 ? 25 : 0), 110, 110, k % 2 ? kGold : Col(1, 0.82, 0.1)));
  Child(page, glow);
  J chest = Picture("Chest", "chest", 0, 0, 460, 380, Col(0.85, 0.55, 0.2));
  Add(chest, J{{"type", "Animator"}, {"controller", "Chest"}});
  // The lid: it lifts and tips back when the chest opens (the Chest clips move it).
  J lid = Picture("Lid", "button", 0, 150, 490, 100, Col(0.62, 0.36, 0.12));
  Child(lid, Picture("Clasp", "square", 0, -30, 60, 40, kGold));
  Child(chest, lid);
  // The tap area rides on the chest, so the chest answers a tap wherever it is seen as it
  // rises into place (an area left at the resting place would miss the rising chest).
  J trigger = Picture("BoxTrigger", "", 0, 0, 460, 380, Col(1, 1, 1, 0));
  Add(trigger, J{{"type", "Button"}, {"target", self}, {"onClick", "BoxClick"}});
  Child(chest, trigger);
  Child(page, chest);
  J minus = Boxed(Label("StarMinus", "-6", 72, -170, 520, true, false), 300, 120);
  minus["components"][0]["color"] = Col(1, 0.35, 0.3);
  Add(minus, J{{"type", "Animator"}, {"controller", "Page"}});
  Child(page, minus);
  J coinBonus = Picture("CoinBonus", "coin", 0, -160, 170, 170, Col(1, 0.82, 0.1), false);
  Child(coinBonus, Label("Amount", "+50", 80, 0, -140, true));
  Child(page, coinBonus);
  J starBonus = Picture("StarBonus", "star", 0, -160, 170, 170, kGold, false);
  Child(starBonus, Label("Amount", "+1", 80, 0, -140, true));
  Child(page, starBonus);
  Child(page, Picture("HelpHand", "hand", 150, -230, 140, 170, Col(1, 1, 1)));
  Child(page, Label("TapToGetBonus", "TAP THE BOX!", 64, 0, -420, true));
  Child(page, Label("GetMoreStars", "3 MORE TAPS FOR A VIDEO", 56, 0, -420, true, false));
  J moreStars = VideoControl("ClaimBtn", "+18 STARS", 0, -600, 560, 140, kVideo, self, "ClaimBtnClick", false);
  Add(moreStars, Throb());
  Child(page, moreStars);
  Child(page, Control("NoThanksBtn", "NO THANKS", 0, -790, 420, 110, kGrey, self, "NoThanksBtnClick", false));
  Child(page, Flyer("CoinRef", "coin", 70, Col(1, 0.82, 0.1), "coin"));
  // Stars start as specks and grow thirty-fold on their way to the counter.
  Child(page, Flyer("StarRef", "star", 3, kGold, "star"));
  Child(page, Obj("CreationPoint"));
  Child(root, page);
  const std::string p = self + "/MagicBoxObj/";
  Add(root, J{{"type", "MagicBoxHandler"},
              {"MagicBoxObj", self + "/MagicBoxObj"},
              {"MagicBoxAnimator", J{{"path", p + "Chest"}, {"component", "Animator"}}},
              {"ClaimBtn", p + "ClaimBtn"},
              {"NoThanksBtn", p + "NoThanksBtn"},
              {"StarsCount", p + "StarsPanel/StarsCount"},
              {"CoinsCountTxt", p + "CoinsPanel/CoinsCount"},
              {"HelpHandImg", p + "HelpHand"},
              {"G_TapToGetBonus", p + "TapToGetBonus"},
              {"G_GetMoreStars", p + "GetMoreStars"},
              {"MagicBoxClickTriggerButton", p + "Chest/BoxTrigger"},
              {"BonusTypes", J::array({p + "CoinBonus", p + "StarBonus"})},
              {"TreasureParticleEffect", p + "TreasureGlow"},
              {"StarOutAnimObj", p + "StarOutAnim"},
              {"StarMinusCountObj", p + "StarMinus"},
              {"coinRef", p + "CoinRef"},
              {"starRef", p + "StarRef"},
              {"destinatioPoint", p + "CoinsPanel/CoinIcon"},
              {"creationPoint", p + "CreationPoint"},
              {"StarDestinationPoint", p + "StarsPanel/StarIcon"}});
  return root;
}

J CompletePage(const std::vector<std::string>& characterNames) {
  const std::string self = "LevelComplete";
  J root = Obj(self);
  Add(root, J{{"type", "Canvas"}, {"sortingOrder", 10}});
  J page = Backdrop("LCPage", Col(0.06, 0.12, 0.28, 0.92), true);
  J levelNo = Boxed(Label("LevelNo", "LEVEL 1", 64, -200, 860, true), 600, 120);  // left of the coins
  Add(levelNo, Slide("Left", 0.5, 0.1));
  Anchor(levelNo, "TopLeft");
  Child(page, levelNo);
  J coins = CoinsPanel("CoinsPanel", 330, 860);
  Add(coins, Slide("Right", 0.5, 0.1));
  Anchor(coins, "TopRight");
  Child(page, coins);
  J title = Label("Title", "LEVEL COMPLETE", 88, 0, 720, true);
  title["components"][0]["size"] = Size(1000, 120);
  Add(title, Pop(0.5, 0.1));
  Child(page, title);
  const std::array<double, 3> starX = {-250, 0, 250}, starY = {500, 540, 500};
  const std::array<double, 3> starPop = {0.45, 0.75, 1.35};
  for (size_t i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    Child(page, Picture("StarSlot" + n, "star", starX[i], starY[i], 210, 210, Col(0.25, 0.27, 0.35)));
    J burst = Picture("StarEffect" + n, "ring", starX[i], starY[i], 250, 250, Col(1, 0.92, 0.5, 0.55), false);
    Add(burst, J{{"type", "Animator"}, {"controller", "Page"}});
    Child(page, burst);
    // Each star earned pops in with its burst (0.5, 0.8 and 1.4 s after the page opens).
    J star = Picture("Star" + n, "star", starX[i], starY[i], 210, 210, kGold, false);
    Add(star, Pop(0.35, starPop[i]));
    Child(page, star);
  }
  // The chest bar: stars gathered toward the magic box.
  Child(page, Picture("ChestBarBack", "button", -70, 300, 660, 80, Col(0, 0, 0, 0.5)));
  J fill = Picture("ChestBarFill", "", -70, 300, 630, 54, kGold);
  fill["components"][0]["fillAmount"] = 0.0;
  Child(page, fill);
  Child(page, Label("StarsCount", "0/18", 48, -70, 300, true));
  Child(page, Picture("ChestIcon", "chest", 350, 310, 170, 145, Col(0.85, 0.55, 0.2)));
  J starIn = Picture("StarInAnim", "star", 350, 420, 110, 110, kGold, false);
  Add(starIn, J{{"type", "Animator"}, {"controller", "Page"}});
  Child(page, starIn);
  // The character shop block; it writes the balance into the page's coin label after a purchase.
  J upgrades = Obj("UpgradeSetup", 0, -120);
  Child(upgrades,
        J{{"name", "ShopBlock"},
          {"prefab", "UI/ShopBlock"},
          {"components",
           J::array({J{{"type", "UpgradeController"}, {"T_CoinsCount", self + "/LCPage/CoinsPanel/CoinsCount"}}})}});
  Child(page, upgrades);
  Child(page, VideoControl("WatchNGet", "+1000 COINS", 0, -560, 560, 130, kVideo, self, "WatchNGetButtonClick"));
  // Retry and like pop in beside Next (which the page itself sets pulsing once it is live).
  J retry = Control("Retry", "RETRY", -370, -760, 230, 120, kBlue, self, "RetryBtnClick");
  Add(retry, Pop(0.4, 0.3));
  Child(page, retry);
  Child(page, Control("Next", "NEXT", 0, -760, 400, 140, kGreen, self, "NextBtnClick"));
  J like = Control("Like", "LIKE", 370, -760, 230, 120, kOrange, self, "LikeBtnClick");
  Add(like, Pop(0.4, 0.4));
  Child(page, like);
  // Playing the level again banks the showroom gold the level earned (the in-level interface's
  // LoadLevel: it saves "Gold" and opens the level again through the loading scene). It pops in
  // once the reveal is over, with Next.
  J gold = Control("PlayAgainGold", "PLAY AGAIN  +250 GOLD", 0, -890, 640, 96, kGold, "UI", "LoadLevel");
  gold["children"][0]["components"][0]["fontSize"] = 44;
  gold["children"][0]["components"][0]["color"] = Col(0.25, 0.15, 0.02);
  Add(gold, Pop(0.4, 3.5));
  Child(page, gold);
  // Cross-promotion beside the video button, clear of the shop above and the buttons below:
  // the more-games strip on the right (the ad manager opens it when the page reports itself)
  // and the looping mini video on the left (it shows itself when the page opens).
  Child(page, PrefabCopy("MoreGamesStrip", "Ads/MoreGamesStrip", 410, -562, 0.55, J{{"type", "MoreGamesHandler"}}));
  Child(page, PrefabCopy("MiniVideoTile", "Ads/MiniVideoTile", -410, -562, 0.7,
                         J{{"type", "MiniVideoAdController"}, {"currentPageType", "LC"}}));
  Child(page, Flyer("CoinRef", "coin", 80, Col(1, 0.82, 0.1), "coin"));
  Child(page, Obj("CoinsFrom", 0, 540));
  Child(root, page);
  Child(root, NewCharacterPage(characterNames));
  Child(root, MagicBoxPage());
  const std::string p = self + "/LCPage/";
  Add(root, J{{"type", "LevelCompleteHandler"},
              {"LCObj", self + "/LCPage"},
              {"StarsCount", p + "StarsCount"},
              {"ChestBoxFillImg", p + "ChestBarFill"},
              {"LCUpgradeSetup", p + "UpgradeSetup"},
              {"stars", J::array({p + "Star1", p + "Star2", p + "Star3"})},
              {"starsEffects", J::array({p + "StarEffect1", p + "StarEffect2", p + "StarEffect3"})},
              {"StarInAnimObj", p + "StarInAnim"},
              {"T_LevelNo", p + "LevelNo"},
              {"NextBtn", p + "Next"},
              {"T_CoinsCount", p + "CoinsPanel/CoinsCount"},
              {"WatchNGetBtn", p + "WatchNGet"},
              {"heldControls", J::array({p + "Retry", p + "Like", p + "PlayAgainGold", p + "WatchNGet"})},
              {"coinRef", p + "CoinRef"},
              {"destinatioPoint", p + "CoinsPanel/CoinIcon"},
              {"creationPoint", p + "CoinsFrom"},
              {"coinSpread", 260}});
  return root;
}

J FailPage() {
  const std::string self = "LevelFail";
  J root = Obj(self);
  Add(root, J{{"type", "Canvas"}, {"sortingOrder", 10}});
  J page = Backdrop("LFPage", Col(0.3, 0.07, 0.1, 0.92), false);
  Add(page, Fade("FadeIn", 0.92, 0.3));
  J balance = CoinsPanel("CoinsObj", 330, 860);
  Anchor(balance, "TopRight");
  Child(page, balance);
  J title = Label("Title", "LEVEL FAILED", 88, 0, 600, true);
  Add(title, Slide("Up", 0.6, 0.1));
  Child(page, title);
  J broken = Picture("Broken", "close", 0, 280, 260, 260, Col(1, 0.35, 0.3));
  Add(broken, Pop(0.5, 0.4));
  Child(page, broken);
  Child(page, VideoControl("WatchNGet", "+1000 COINS", 0, -260, 560, 130, kVideo, self, "WatchNGetButtonClick"));
  // Skipping the level is the page's call to action; retry comes in under it.
  J skip = VideoControl("Skip", "SKIP LEVEL", 0, -460, 560, 140, kOrange, self, "SkipBtnClick");
  Add(skip, Throb());
  Child(page, skip);
  J retry = Control("Retry", "RETRY", 0, -660, 420, 140, kBlue, self, "RetryBtnClick");
  Add(retry, Pop(0.4, 0.5));
  Child(page, retry);
  Child(page, Control("Like", "LIKE", 370, -860, 230, 110, kGrey, self, "LikeBtnClick"));
  // Cross-promotion in the room the page leaves free: two more-games pictures either side of
  // the broken mark and the looping mini video between it and the video button. Each shows
  // itself when the page opens, when there is something to show.
  Child(page, PrefabCopy("ImageTile", "Ads/ImageTile", -390, 280, 1,
                         J{{"type", "Internaladvertisement"}, {"Advertisementgames", "Game1"}}));
  Child(page, PrefabCopy("ImageTile2", "Ads/ImageTile", 390, 280, 1,
                         J{{"type", "Internaladvertisement"}, {"Advertisementgames", "Game2"}}));
  Child(page, PrefabCopy("MiniVideoTile", "Ads/MiniVideoTile", 0, -30, 1,
                         J{{"type", "MiniVideoAdController"}, {"currentPageType", "LF"}}));
  Child(root, page);
  J notice = Picture("SkipLevelPop", "button", 0, 0, 860, 300, Col(0.08, 0.08, 0.12, 0.95), false);
  Add(notice, Pop(0.4));
  Child(notice, Label("Text", "SKIPPING LEVEL...", 72, 0, 0, true));
  Child(root, notice);
  const std::string p = self + "/LFPage/";
  Add(root, J{{"type", "LevelFailHandler"},
              {"LFObj", self + "/LFPage"},
              {"WatchNGetBtn", p + "WatchNGet"},
              {"T_CoinsCount", p + "CoinsObj/CoinsCount"},
              {"CoinsObj", p + "CoinsObj"},
              {"SkipLevelPop", self + "/SkipLevelPop"}});
  return root;
}

}  // namespace

std::vector<nlohmann::ordered_json> EndPageObjects(const std::vector<std::string>& characterNames) {
  return {CompletePage(characterNames), FailPage()};
}
