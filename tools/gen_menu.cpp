// The menu scene: the start page, the character showroom with its turntable and selection
// window, the notification scheduler and the notification reward page.
#include "gen_menu.h"

#include <array>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "gen_json.h"
#include "gen_tweens.h"

namespace fs = std::filesystem;
using J = nlohmann::ordered_json;
using namespace gen::tweens;

namespace {

using namespace gen::json;

J Obj(const std::string& name, bool active = true) {
  J o{{"name", name}};
  if (!active) o["active"] = false;
  return o;
}
J& Pos(J& o, double x, double y, double z = 0) {
  o["transform"]["position"] = V(x, y, z);
  return o;
}

J ReadJson(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return J::parse(in);
}

J Label(const std::string& name, const std::string& text, int size, double x, double y, bool bold = false,
        double width = 800) {
  J o = Obj(name);
  Pos(o, x, y);
  J t{{"type", "Text"}, {"text", text}, {"fontSize", size}};
  if (bold) t["bold"] = true;
  if (width != 800) t["size"] = J::array({width, 120});
  Add(o, t);
  return o;
}
J Picture(const std::string& name, const std::string& sprite, double x, double y, double w, double h, const J& color) {
  J o = Obj(name);
  Pos(o, x, y);
  Add(o, J{{"type", "Image"}, {"sprite", sprite}, {"color", color}, {"size", J::array({w, h})}});
  return o;
}
/// A control: its picture, a label, and the operation a tap calls on `target`.
J ButtonObj(const std::string& name, const std::string& label, double x, double y, const J& color,
            const std::string& target, const std::string& op, double width = 420, double height = 130,
            int labelSize = 52) {
  J o = Picture(name, "button", x, y, width, height, color);
  Add(o, J{{"type", "Button"}, {"target", target}, {"onClick", op}});
  Add(o, Wobble());
  if (!label.empty()) Child(o, Label("Label", label, labelSize, 0, 0, true, width));
  return o;
}

// --- the showroom's models ----------------------------------------------------------------

struct ShowroomModel {
  const char* key;          // unlock key and file name
  const char* displayName;  // the template's object name ("Unlock <name>?")
  const char* select;       // the select operation
  int character;            // the character model it is dressed as
  int cost;                 // gold to unlock
};

// In ModelIDs order.
const std::array<ShowroomModel, 17> kModels = {{
    {"Amazon", "Amazon", "ChangeToAmazon", 1, 200},
    {"Baseball", "Baseball", "ChangeToBaseball", 2, 300},
    {"BioHaz", "BioHazzard", "ChangeToBioHaz", 3, 400},
    {"Boxer", "Boxer", "ChangeToBoxer", 4, 500},
    {"Clown", "Clown", "ChangeToClown", 5, 600},
    {"FlatyBoss", "Flaty Boss", "ChangeToFlatyBoss", 6, 700},
    {"Footballer", "FootBaller", "ChangeToFootballer", 7, 800},
    {"Goalkeeper", "Goal Keeper", "ChangeToGoalKeeper", 8, 900},
    {"Hero", "Hero", "ChangeToHero", 9, 1000},
    {"Hockey", "Hockey Player", "ChangeToHockey", 10, 1100},
    {"Karate", "Karate Master", "ChangeToKarate", 11, 1200},
    {"Repairer", "Repairer", "ChangeToRepairer", 0, 0},
    {"Roller", "Roller", "ChangeToRoller", 12, 1300},
    {"Skater", "Skater", "ChangeToSkater", 13, 1400},
    {"Skier", "Skier", "ChangeToSkier", 14, 1500},
    {"Tennis", "Tennis Player", "ChangeToTennis", 15, 1600},
    {"Volleyball", "Volleyball Player", "ChangeToVolleyBall", 16, 1800},
}};

/// A showroom template: the root pops and turns when selected ("Selectable"); the figure under
/// it stands and poses ("Posing"). The figure is the character model's rig without its
/// in-level parts.
J ShowroomTemplate(const fs::path& res, const ShowroomModel& m) {
  const J character = ReadJson(res / "Characters" / ("Character_" + std::to_string(m.character) + ".json"));
  J root = Obj(m.displayName);
  Add(root, J{{"type", "Animator"}, {"controller", "Selectable"}});
  J figure = Obj("Figure");
  Add(figure, J{{"type", "Animator"}, {"controller", "Posing"}});
  figure["children"] = character.at("children");
  Child(root, figure);
  return root;
}

/// The start page's pedestal figure of character `character` (as the level dresses the lead),
/// posing as the showroom's figures do.
J PedestalTemplate(const fs::path& res, int character) {
  ShowroomModel m{"", "", "", character, 0};
  const std::string name = "Character_" + std::to_string(character);
  m.displayName = name.c_str();
  return ShowroomTemplate(res, m);
}

/// The showroom's gold: a small stack of gold bars, so it never reads as the game's coins.
J GoldBars(const std::string& name, double x, double y, double scale = 1) {
  J o = Obj(name);
  Pos(o, x, y);
  const J gold = Col(1, 0.78, 0.2);
  Child(o, Picture("BarLeft", "button", -20 * scale, -14 * scale, 44 * scale, 26 * scale, gold));
  Child(o, Picture("BarRight", "button", 20 * scale, -14 * scale, 44 * scale, 26 * scale, gold));
  Child(o, Picture("BarTop", "button", 0, 12 * scale, 44 * scale, 26 * scale, Col(1, 0.86, 0.35)));
  return o;
}

J ShirtColour(const fs::path& res, int character) {
  // The character's shirt: the capsule named "body" in its rig.
  const J c = ReadJson(res / "Characters" / ("Character_" + std::to_string(character) + ".json"));
  std::function<const J*(const J&)> find = [&](const J& o) -> const J* {
    if (o.value("name", "") == "body") return &o;
    if (o.contains("children"))
      for (const J& k : o["children"])
        if (const J* f = find(k)) return f;
    return nullptr;
  };
  const J* body = find(c);
  return body ? body->at("components")[0].at("color") : Col(1, 1, 1);
}

// --- the scene ----------------------------------------------------------------------------

J SoundManagerObj() {
  const std::array<const char*, 21> clips = {
      "bg_music", "button",       "boost",         "smash",         "slide",     "jump",     "join",
      "bomb",     "finish_1star", "finish_2stars", "finish_3stars", "end_music", "complete", "star",
      "star2",    "star3",        "fail",          "coin",          "magic_box", "unlock",   "buy"};
  J sound = Obj("SoundManager");
  J slots = J::array();
  for (size_t i = 0; i < clips.size(); ++i) {
    const std::string child = "Slot" + std::to_string(i);
    J s = Obj(child);
    Add(s, J{{"type", "AudioSource"}, {"clip", clips[i]}, {"loop", i == 0 || i == 11}});
    Child(sound, s);
    slots.push_back(J{{"path", "SoundManager/" + child}});
  }
  Add(sound, J{{"type", "SoundManager"}, {"audioSource", slots}});
  return sound;
}

/// An overlay opened with "In" and closed with "Out" (the Window set); hidden at first.
J Overlay(const std::string& name, double w, double h) {
  J o = Obj(name, false);
  Add(o, J{{"type", "Image"}, {"sprite", "button"}, {"color", Col(0.1, 0.16, 0.32, 0.96)}, {"size", J::array({w, h})}});
  Add(o, J{{"type", "Animator"}, {"controller", "Window"}});
  return o;
}

J MenuCanvas(const fs::path& res) {
  const std::string c = "MenuCanvas";
  J canvas = Obj(c);
  Add(canvas, J{{"type", "Canvas"}});

  // The start page (the main window).
  J main = Obj("MainWindow");
  Add(main, J{{"type", "Animator"}, {"controller", "SlideLeftWindow"}});
  J title = Label("Title", "FLOCKRUN", 140, 0, 640, true, 1000);
  Child(title, Label("Tagline", "LEAD YOUR CROWD TO THE FINISH", 44, 0, -120, false, 1000));
  Child(main, title);
  Child(main, ButtonObj("PlayBtn", "PLAY", 0, -520, Col(0.2, 0.8, 0.3), c, "PlayBtnClick", 520, 170, 72));
  // Under the top row: the level Play plays on the left, the coin balance on the right (as the
  // complete page shows them).
  J levelPanel = Picture("LevelPanel", "button", -330, 760, 300, 100, Col(0, 0, 0, 0.45));
  Child(levelPanel, Label("NextLevel", "LEVEL 1", 52, 0, 0, true, 280));
  Child(main, levelPanel);
  J coins = Picture("CoinsPanel", "button", 330, 760, 300, 100, Col(0, 0, 0, 0.45));
  Child(coins, Picture("CoinIcon", "coin", -95, 0, 76, 76, Col(1, 0.82, 0.1)));
  Child(coins, Label("CoinsCount", "0", 56, 40, 0, true, 200));
  Child(main, coins);
  J characters = ButtonObj("CharactersBtn", "CHARACTERS", 0, -720, Col(0.25, 0.55, 1.0), c,
                           "EnableCharacterSelectionWindow", 520, 130);
  Add(characters, Slide("Down", 0.5, 0.2, 600));
  Child(main, characters);
  // The top row drops in from above.
  J privacy = ButtonObj("PrivacyBtn", "PRIVACY", -390, 870, Col(0.4, 0.4, 0.5), c, "PP", 240, 90, 36);
  Add(privacy, Slide("Up", 0.5, 0.1, 300));
  Anchor(privacy, "TopLeft");
  Child(main, privacy);
  J quit = ButtonObj("QuitBtn", "QUIT", 390, 870, Col(0.8, 0.3, 0.3), c, "QuitGame", 240, 90, 36);
  Add(quit, Slide("Up", 0.5, 0.1, 300));
  Anchor(quit, "TopRight");
  Child(main, quit);
  Child(main, J{{"name", "RateButton"}, {"prefab", "UI/RateButton"}, {"transform", {{"position", {-390, -820, 0}}}}});
  // The social button: one network's follow button at a time, paying its coins once.
  Child(main,
        J{{"name", "SocialButtons"}, {"prefab", "Ads/SocialButtons"}, {"transform", {{"position", {0, -860, 0}}}}});
  Child(main, J{{"name", "LikeButton"}, {"prefab", "UI/LikeButton"}, {"transform", {{"position", {390, -820, 0}}}}});
  J settings = ButtonObj("SettingsBtn", "SETTINGS", 0, 870, Col(0.4, 0.4, 0.5), "SettingsPage", "Open", 240, 90, 36);
  Add(settings, Slide("Up", 0.5, 0.1, 300));
  Anchor(settings, "Top");
  Child(main, settings);
  // Cross-promotion either side of the showroom's model, clear of the title and the buttons:
  // two more-games pictures on the left, the looping mini video on the right. Each shows
  // itself with the page when there is something to show.
  Child(main, PrefabCopy("ImageTile", "Ads/ImageTile", -405, 190, 1,
                         J{{"type", "Internaladvertisement"}, {"Advertisementgames", "Game1"}}));
  Child(main, PrefabCopy("ImageTile2", "Ads/ImageTile", -405, -110, 1,
                         J{{"type", "Internaladvertisement"}, {"Advertisementgames", "Game2"}}));
  Child(main, PrefabCopy("MiniVideoTile", "Ads/MiniVideoTile", 400, 40, 0.78,
                         J{{"type", "MiniVideoAdController"}, {"currentPageType", "Menu"}}));
  Child(canvas, main);

  // The selection window: the gold balance, the seventeen cards, unlock and back.
  J sel = Obj("CharacterSelectionWindow");
  Add(sel, J{{"type", "Animator"}, {"controller", "SlideRightWindow"}});
  // The showroom spends gold (earned by playing a level again), not the shop's coins: gold
  // bars and the word, never the coin.
  J gold = GoldBars("Gold", -90, 870, 1.3);
  Child(gold, Label("CoinInfo", "0", 56, 150, 0, true, 240));
  Anchor(gold, "Top");
  Child(gold, Label("Word", "GOLD", 36, 150, -62, true, 240));
  Child(sel, gold);
  J back = ButtonObj("BackBtn", "BACK", -390, 870, Col(0.4, 0.4, 0.5), c, "GoBackToMainMenu", 240, 90, 36);
  Anchor(back, "TopLeft");
  Child(sel, back);
  Child(sel, Label("Header", "CHARACTERS", 72, 0, 720, true));
  Child(sel, ButtonObj("UnlockBtn", "UNLOCK", 0, -290, Col(1.0, 0.6, 0.1), c, "ToggleAcknowledgement", 420, 120));
  J cards = Obj("Cards");
  for (size_t i = 0; i < kModels.size(); ++i) {
    const ShowroomModel& m = kModels[i];
    const int row = int(i) / 6, col = int(i) % 6;
    const int inRow = row < 2 ? 6 : int(kModels.size()) - 12;
    const double x = (col - (inRow - 1) / 2.0) * 175, y = -470 - 175 * row;
    const J shirt = ShirtColour(res, m.character);
    J card = Picture(m.key, "button", x, y, 160, 160, shirt);
    Add(card, J{{"type", "Button"}, {"target", c}, {"onClick", m.select}});
    Add(card, Wobble());
    const std::string path = c + "/CharacterSelectionWindow/Cards/" + m.key;
    Add(card, J{{"type", "ChangeAnimator"}, {"costToUnlock", m.cost}, {"locker", path + "/Lock"}});
    // Dark writing on light shirts, white on the rest.
    const double light = 0.3 * shirt[0].get<double>() + 0.55 * shirt[1].get<double>() + 0.15 * shirt[2].get<double>();
    const J ink = light > 0.7 ? Col(0.1, 0.1, 0.15) : Col(1, 1, 1);
    // Name and price keep a margin inside the card; a longer name is drawn smaller to stay on it.
    J name = Label("Name", m.key, 23, 0, -55, true, 144);
    name["components"][0]["color"] = ink;
    Child(card, name);
    J price = Label("Price", m.cost ? std::to_string(m.cost) + " GOLD" : "FREE", 28, 0, 50, false, 144);
    price["components"][0]["color"] = ink;
    Child(card, price);
    J lock = Picture("Lock", "lock", 0, 0, 70, 70, Col(0.15, 0.15, 0.2, 0.9));
    Child(card, lock);
    Child(cards, card);
  }
  Child(sel, cards);
  Child(canvas, sel);

  // The overlays: confirmation, short of gold, unlocked.
  J ack = Overlay("Acknowledgement", 800, 460);
  Child(ack, Label("UnlockInfo", "Unlock?", 60, 0, 110, true));
  Child(ack, ButtonObj("YesBtn", "YES", -170, -110, Col(0.2, 0.8, 0.3), c, "Unlock", 280, 120));
  Child(ack, ButtonObj("NoBtn", "NO", 170, -110, Col(0.8, 0.3, 0.3), c, "ToggleAcknowledgement", 280, 120));
  Child(canvas, ack);
  J shortGold = Overlay("PopUpMessage", 800, 260);
  Child(shortGold, Label("Text", "Not enough gold!\nPlay a level again for gold.", 48, 0, 0, true));
  Child(canvas, shortGold);
  J unlocked = Overlay("PopUpMessage2", 800, 260);
  Child(unlocked, Label("Text", "", 48, 0, 0, true));
  Child(canvas, unlocked);

  const std::string w = c + "/CharacterSelectionWindow/";
  J models = J::array(), entries = J::array(), played = J::array();
  for (int i = 0; i < 18; ++i) played.push_back(J{{"resource", "Pedestal/Character_" + std::to_string(i)}});
  for (const ShowroomModel& m : kModels) {
    models.push_back(J{{"resource", std::string("Showroom/") + m.key}});
    entries.push_back(w + "Cards/" + m.key);
  }
  Add(canvas,
      J{{"type", "MenuPageHandler"}, {"Title", c + "/MainWindow/Title"}, {"PlayBtn", c + "/MainWindow/PlayBtn"}});
  Add(canvas, J{{"type", "MainMenu"},
                {"spawnLocation", J{{"path", "Turntable"}, {"component", "Transform"}}},
                {"modelsToSpawn", models},
                {"CharacterSelectionWindow", J{{"path", c + "/CharacterSelectionWindow"}, {"component", "Animator"}}},
                {"mainMenuWindow", J{{"path", c + "/MainWindow"}, {"component", "Animator"}}},
                {"unlockButton", w + "UnlockBtn"},
                {"allModels", entries},
                {"acknowledgementAnimator", J{{"path", c + "/Acknowledgement"}, {"component", "Animator"}}},
                {"acknowledgementGameObject", c + "/Acknowledgement"},
                {"popUpMessage", c + "/PopUpMessage"},
                {"popUpMessageText", c + "/PopUpMessage/Text"},
                {"popUpMessage2", c + "/PopUpMessage2"},
                {"popUpMessage2Text", c + "/PopUpMessage2/Text"},
                {"coinInfo", w + "Gold/CoinInfo"},
                {"unlockInfo", c + "/Acknowledgement/UnlockInfo"},
                {"privacyPolicyUrl", "https://norvik-games.example/privacy"},
                {"pedestal", J{{"path", "Pedestal"}, {"component", "Transform"}}},
                {"playedModels", played},
                {"T_Coins", c + "/MainWindow/CoinsPanel/CoinsCount"},
                {"T_NextLevel", c + "/MainWindow/LevelPanel/NextLevel"}});
  return canvas;
}

/// The notification reward page on a canvas of its own above the menu.
J RewardCanvas() {
  const std::string c = "RewardCanvas";
  const std::string p = c + "/NotificationRewardPage";
  J canvas = Obj(c);
  Add(canvas, J{{"type", "Canvas"}, {"sortingOrder", 20}});
  J page = Obj("NotificationRewardPage");
  Add(page, J{{"type", "Image"}, {"color", Col(0, 0, 0, 0.8)}, {"size", J::array({1080, 1920})}});
  Anchor(page, "Fill");
  Add(page, Fade("FadeIn", 0.8, 0.3));
  J title = Label("Title", "YOUR TREASURE!", 80, 0, 700, true);
  Add(title, Pop(0.5, 0.1));
  Child(page, title);
  J balance = Picture("Coins", "coin", -90, 870, 80, 80, Col(1, 0.85, 0.1));
  Child(balance, Label("CoinsCount", "0", 56, 150, 0, true, 260));
  Child(page, balance);
  J chest = Picture("Chest", "chest", 0, 150, 420, 340, Col(0.8, 0.5, 0.15));
  Add(chest, J{{"type", "Animator"}, {"controller", "Chest"}});
  // The lid lifts and tips back when the chest opens (the Chest clips move it).
  Child(chest, Picture("Lid", "button", 0, 150, 450, 90, Col(0.65, 0.4, 0.1)));
  Child(page, chest);
  J effect = Picture("TreasureEffect", "star", 0, 300, 300, 300, Col(1, 0.9, 0.3, 0.8));
  effect["active"] = false;
  Child(page, effect);
  J bonus = Picture("CoinBonus", "coin", 0, 100, 160, 160, Col(1, 0.85, 0.1));
  bonus["active"] = false;
  Child(bonus, Label("Amount", "+1000", 72, 0, -130, true));
  Child(page, bonus);
  Child(page, ButtonObj("ClaimBtn", "CLAIM", 0, -420, Col(0.2, 0.8, 0.3), p, "ClaimClick", 460, 150, 64));
  J hand = Picture("HelpHand", "hand", 160, -520, 120, 150, Col(1, 1, 1));
  hand["active"] = false;
  Child(page, hand);
  J cont = ButtonObj("ContinueBtn", "CONTINUE", 0, -620, Col(0.25, 0.55, 1.0), p, "ContinueBtnClick", 460, 140);
  cont["active"] = false;
  Child(page, cont);
  Add(page, J{{"type", "NotificationRewardHandlerNew"},
              {"MagicBoxAnimator", J{{"path", p + "/Chest"}, {"component", "Animator"}}},
              {"ClaimBtn", p + "/ClaimBtn"},
              {"ContinueBtn", p + "/ContinueBtn"},
              {"CoinsCountTxt", p + "/Coins/CoinsCount"},
              {"HelpHandImg", p + "/HelpHand"},
              {"BonusTypes", p + "/CoinBonus"},
              {"TreasureParticleEffect", p + "/TreasureEffect"}});
  Child(canvas, page);
  return canvas;
}

J Scheduler() {
  J o = Obj("Notifynow");
  const J texts = J::array(
      {"Your crowd misses you! A treasure chest is waiting.", "Your free chest is ready: come and claim 1000 coins!",
       "New courses are waiting for your runners.", "Can you beat the giant today?",
       "Your runners are warming up. Ready to race?", "A new character is waiting to be unlocked!",
       "Collect the crowd and reach the finish!", "The rivals are training. Show them who leads!",
       "Stars fill the chest: play a level and open it!", "Your crowd is ready to run. Are you?",
       "Jump, slide and vault: the course is calling.", "The finish line is waiting for your crowd.",
       "Bring the biggest crowd yet!", "We saved you a spot at the start line."});
  Add(o, J{{"type", "Notifynow"}, {"title", "Flockrun"}, {"Allnotificaiontexts", texts}});
  return o;
}

}  // namespace

void WriteMenuContent(const fs::path& root) {
  const fs::path res = root / "resources";
  for (const ShowroomModel& m : kModels)
    Write(res / "Showroom" / (std::string(m.key) + ".json"), ShowroomTemplate(res, m));
  for (int i = 0; i < 18; ++i)
    Write(res / "Pedestal" / ("Character_" + std::to_string(i) + ".json"), PedestalTemplate(res, i));

  J objects = J::array();
  J cam = Obj("Main Camera");
  cam["tag"] = "MainCamera";
  Pos(cam, 0, 3, -6);
  cam["transform"]["rotation"] = V(15, 0, 0);
  Add(cam, J{{"type", "Camera"}, {"fieldOfView", 60.0}, {"backgroundColor", Col(0.45, 0.7, 0.95)}});
  objects.push_back(cam);
  J light = Obj("Directional Light");
  light["transform"]["rotation"] = V(50, -30, 0);
  Add(light, J{{"type", "Light"}, {"intensity", 1.0}});
  objects.push_back(light);
  objects.push_back(SoundManagerObj());
  // The turntable stands in front of the camera; models face it.
  J turntable = Obj("Turntable");
  Pos(turntable, 0, 0.2, -1.2);
  turntable["transform"]["rotation"] = V(0, 180, 0);
  objects.push_back(turntable);
  // The start page's pedestal, on the same spot: the character the player plays with.
  J pedestal = Obj("Pedestal");
  Pos(pedestal, 0, 0.2, -1.2);
  pedestal["transform"]["rotation"] = V(0, 180, 0);
  objects.push_back(pedestal);
  J floor = Obj("Floor");
  Pos(floor, 0, 0, -1.2);
  floor["transform"]["scale"] = V(3, 0.2, 3);
  Add(floor, J{{"type", "MeshRenderer"}, {"mesh", "Cylinder"}, {"color", Col(0.95, 0.95, 1.0)}});
  objects.push_back(floor);
  objects.push_back(MenuCanvas(res));
  objects.push_back(RewardCanvas());
  objects.push_back(Scheduler());
  // The settings page is the same prefab as in the game scene; in the menu no level runs, so
  // closing it leaves the clock alone.
  objects.push_back(J{{"name", "SettingsPage"}, {"prefab", "UI/SettingsPage"}});
  Write(root / "scenes" / "MenuScene.json", J{{"name", "MenuScene"}, {"objects", objects}});
}
