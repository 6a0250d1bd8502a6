// The in-level interface (canvas pixels on the 1080×1920 reference, origin at the centre, y up)
// and the settings page prefab.
#include "gen_ingame_ui.h"

#include <array>
#include <string>

#include "gen_json.h"
#include "gen_marks.h"
#include "gen_tweens.h"

namespace gen {
namespace {

using namespace gen::json;

using namespace tweens;

J Obj(const std::string& name, double x = 0, double y = 0) {
  J o{{"name", name}};
  if (x != 0 || y != 0) o["transform"]["position"] = J::array({x, y, 0.0});
  return o;
}
void Hidden(J& o) { o["active"] = false; }

J Label(const std::string& name, const std::string& text, int size, double x = 0, double y = 0) {
  J o = Obj(name, x, y);
  Add(o, J{{"type", "Text"}, {"text", text}, {"fontSize", size}});
  return o;
}

J Picture(const std::string& name, const std::string& sprite, const J& color, const J& size, double x = 0,
          double y = 0) {
  J o = Obj(name, x, y);
  Add(o, J{{"type", "Image"}, {"sprite", sprite}, {"color", color}, {"size", size}});
  return o;
}

/// A control: a rounded picture, its label, and the operation a tap calls on `target`.
J Control(const std::string& name, const std::string& label, double x, double y, const J& color,
          const std::string& target, const std::string& op, const J& size = Size(420, 130),
          const std::string& sprite = "button") {
  J o = Picture(name, sprite, color, size, x, y);
  Add(o, J{{"type", "Button"}, {"target", target}, {"onClick", op}});
  Add(o, Wobble());
  if (!label.empty()) {
    // The label's box is the control less a margin, so a longer word shrinks to stay on it.
    J text = Label(name + "Label", label, 52);
    text["components"][0]["size"] = Size(size[0].get<double>() - 40, size[1].get<double>());
    Child(o, text);
  }
  return o;
}

/// A dimmed backdrop over the whole window: it also takes the taps meant for what lies below.
J Backdrop(double alpha) {
  J o = Picture("Backdrop", "", Col(0, 0, 0, alpha), Size(1080, 1920));
  Anchor(o, "Fill");
  return o;
}

/// A window that plays the "In" clip when shown and "Out" before it hides.
J Window(const std::string& name, const std::string& title, double height) {
  J o = Obj(name);
  Hidden(o);
  Add(o, J{{"type", "Animator"}, {"controller", "Window"}});
  Child(o, Backdrop(0.55));
  J box = Picture("Box", "button", Col(0.12, 0.2, 0.38, 0.95), Size(820, height));
  Child(box, Label("Title", title, 72, 0, height / 2 - 90));
  Child(o, box);
  return o;
}

const std::string u = "UI/";

J PlayArea() {
  J play = Obj("PlayAreaUI_Canvas");
  // The top row hangs on the window's top edge at any screen shape. The level number stands on
  // a dark badge of its own, so it reads on a light sky and on the course's far end alike.
  J levelNo = Obj("LevelNo", 0, 860);
  Add(levelNo,
      J{{"type", "Image"}, {"sprite", "button"}, {"color", Col(0.08, 0.12, 0.25, 0.75)}, {"size", Size(360, 96)}});
  Add(levelNo, J{{"type", "Text"}, {"text", "LEVEL 1"}, {"fontSize", 60}, {"bold", true}, {"size", Size(360, 96)}});
  Anchor(levelNo, "Top");
  Child(play, levelNo);
  // The character-count panel holds the whole counter: its frame, a runner icon, the
  // "collected/target" panel (which pulses on joins) and the "+N" of joins, so the level
  // controller hides all of it at once in races and bonus levels.
  J charCount = Obj("CharacterCount", 0, 720);
  Anchor(charCount, "Top");
  Child(charCount, Picture("Frame", "button", Col(0.08, 0.12, 0.25, 0.75), Size(300, 110)));
  J icon = Obj("RunnerIcon", -105, 0);
  Child(icon, Picture("Head", "circle", Col(1, 1, 1), Size(34, 34), 0, 24));
  Child(icon, Picture("Body", "button", Col(1, 1, 1), Size(40, 46), 0, -16));
  Child(charCount, icon);
  // The counter panel has no picture of its own: it swells to 1.5 with the first join and stays
  // so, and only its writing, on the frame's dark badge, grows with it.
  J counter = Obj("CounterPanel", 30, 0);
  Child(counter, Label("TargetCount", "0/0", 56));
  Child(charCount, counter);
  // "+N" pops up beside the counter, rises and fades, and switches itself off at the end.
  // It sits on a badge of its own, so it reads on light and dark courses alike.
  J collect = Obj("CollectCount", 260, 0);
  Add(collect, J{{"type", "Image"}, {"sprite", "button"}, {"color", Col(0.1, 0.16, 0.34)}, {"size", Size(170, 96)}});
  Add(collect, J{{"type", "Text"},
                 {"text", "+1"},
                 {"fontSize", 64},
                 {"color", Col(0.45, 1, 0.45)},
                 {"bold", true},
                 {"size", Size(170, 96)}});
  Add(collect, J{{"type", "Animator"}, {"controller", "CountPop"}});
  Hidden(collect);
  Child(charCount, collect);
  Child(play, charCount);
  // The star bar, 400 wide, with the star icons where one, two and three stars fill it to.
  J starBack = Picture("StarBarBack", "", Col(0.08, 0.12, 0.25, 0.75), Size(400, 36), 0, 600);
  Anchor(starBack, "Top");
  Child(play, starBack);
  J starBar = Picture("StarBar", "", Col(1, 0.85, 0.1), Size(400, 36), 0, 600);
  starBar["components"][0]["fillAmount"] = 0.0;
  Anchor(starBar, "Top");
  Child(play, starBar);
  const std::array<double, 3> at = {0.4, 0.68, 1.0};
  // Faint star marks stand on the bar from the start, so before any pickup it reads as three
  // stars to win rather than an empty dark bar; a picked-up star covers its mark.
  // They hang from the top edge with the bar they stand on.
  for (int i = 1; i <= 3; ++i) {
    J mark = Picture("StarMark" + std::to_string(i), "star", Col(1, 1, 1, 0.45), Size(64, 64),
                     -200 + 400 * at[size_t(i - 1)], 600);
    Anchor(mark, "Top");
    Child(play, mark);
  }
  for (int i = 1; i <= 3; ++i) {
    J star = Picture("Star" + std::to_string(i), "star", Col(1, 0.85, 0.1), Size(80, 80),
                     -200 + 400 * at[size_t(i - 1)], 600);
    Anchor(star, "Top");
    Hidden(star);
    Child(play, star);
  }
  // One help box per level kind, low on the screen; the level controller shows one (the first
  // serves collecting levels and giant fights, and the level controller words it for each; the
  // third serves bonus levels, rich in coins, judged by the crowd like a collecting level).
  const std::array<const char*, 4> help = {"COLLECT THE RUNNERS", "FINISH IN THE FIRST THREE",
                                           "COLLECT RUNNERS AND COINS", "COLLECT THE GROUP"};
  for (int i = 1; i <= 4; ++i) {
    J box = Picture("HelpBox" + std::to_string(i), "", Col(0, 0, 0, 0.35), Size(900, 110), 0, -820);
    Add(box, Slide("Down", 0.6, 0.3, 600));
    Anchor(box, "Bottom");
    Hidden(box);
    Child(box, Label("HelpText", help[size_t(i - 1)], 44));
    Child(play, box);
  }
  return play;
}

J Controls() {
  J controls = Obj("PlayAreaControlsCanvas");
  J joystick = Obj("Joystick");
  Add(joystick, J{{"type", "FloatingJoystick"}, {"handleRange", 150.0}});
  Child(controls, joystick);
  J start =
      Control("StartButton", "TAP TO START", 0, -300, Col(0.2, 0.8, 0.3), "UI", "StartGamePressed", Size(560, 130));
  Add(start, Throb(1.08, 0.5, 0));
  Child(controls, start);
  Child(controls, Picture("Hand", "hand", Col(1, 1, 1), Size(120, 150), 60, -470));
  // Skip and retry pop in as the target pop-up leaves.
  J skip = Control("SkipButton", "SKIP", 400, 860, Col(1, 0.6, 0.1), "UI", "PlayAreaSkipBtnClick", Size(200, 100));
  // Skipping plays a rewarded video: the video mark at its left, the label moved right of it.
  skip["children"][0]["components"][0]["fontSize"] = 40;
  gen::marks::BesideMark(skip["children"][0], 200, 100);
  Child(skip, gen::marks::VideoMark(200, 100));
  Add(skip, Pop(0.35));
  Anchor(skip, "TopRight");
  Child(controls, skip);
  J retry = Control("RetryButton", "RETRY", -400, 860, Col(0.3, 0.6, 1), "UI", "PlayAreaRetryBtnClick", Size(200, 100));
  Add(retry, Pop(0.35));
  Anchor(retry, "TopLeft");
  Child(controls, retry);
  J settings =
      Control("SettingsButton", "", -430, 730, Col(1, 1, 1, 0.9), "UI", "SettingsBtnClick", Size(100, 100), "gear");
  Anchor(settings, "TopLeft");
  Child(controls, settings);
  // The pause control freezes the crowd and opens the pause menu.
  J pause = Control("PauseButton", "II", 430, 730, Col(1, 1, 1, 0.9), "GameManager", "PauseGame", Size(100, 100));
  pause["components"][1]["showOnClick"] = J::array({u + "PauseMenu"});
  pause["children"][0]["components"][0]["color"] = Col(0.1, 0.1, 0.2);
  Anchor(pause, "TopRight");
  Child(controls, pause);
  return controls;
}

J PauseMenu() {
  J menu = Window("PauseMenu", "PAUSED", 760);
  J& box = menu["children"][1];
  Child(box, Control("Resume", "RESUME", 0, 90, Col(0.2, 0.8, 0.3), "UI", "ResumeGame"));
  Child(box, Control("MainMenu", "MAIN MENU", 0, -90, Col(1, 0.6, 0.1), "UI", "ShowPopUp"));
  // The close control resumes as RESUME does: a level left paused behind no menu would stand
  // frozen until it timed out.
  Child(box, Control("Close", "", 340, 310, Col(1, 1, 1), "UI", "ResumeGame", Size(90, 90), "close"));
  return menu;
}

J PopUpMessage() {
  J pop = Window("PopUpMessageWindow", "ARE YOU SURE?", 620);
  J& box = pop["children"][1];
  J text = Label("PopUpText", "", 48, 0, 60);
  text["components"][0]["size"] = Size(760, 160);
  Child(box, text);
  Child(box, Control("Yes", "YES", -190, -170, Col(1, 0.35, 0.3), "UI", "GoToMainMenu", Size(320, 120)));
  Child(box, Control("No", "NO", 190, -170, Col(0.2, 0.8, 0.3), "UI", "ClosePopUp", Size(320, 120)));
  return pop;
}

J TargetDisplay() {
  J target = Obj("TargetDisplay");
  J blocker = Picture("TouchBlocker", "", Col(0, 0, 0, 0.5), Size(1080, 1920));
  Anchor(blocker, "Fill");
  Add(blocker, Fade("FadeIn", 0.5, 0.3));
  Child(target, blocker);
  // The pop-up and CONTINUE stand above TAP TO START (its top is at -235, -230 as it throbs),
  // which shows dimmed below them. The box's own position is its entrance's (the pop-up puts
  // it at 0 and moves it in), so the place is its parent's.
  J place = Obj("TargetPopPlace", 0, 230);
  J popBox = Picture("TargetPopBox", "button", Col(0.12, 0.2, 0.38, 0.92), Size(820, 560));
  Child(popBox, Label("Title", "COLLECT", 48, 0, 200));
  // The goal's words: a long one breaks into two lines.
  J desc = Label("Desc", "PLAYERS", 56, 0, -150);
  desc["components"][0]["size"] = Size(740, 150);
  Child(popBox, desc);
  // The number (or a race's "TOP 3") stands right of the runner shown at -180.
  J number = Label("Target", "0", 120, 60, 20);
  number["components"][0]["size"] = Size(440, 160);
  Child(popBox, number);
  J group = Label("TargetGroup", "0", 120, 60, 20);
  group["components"][0]["size"] = Size(440, 160);
  Hidden(group);  // the group layout's number; the level content shows the one it uses
  Child(popBox, group);
  Child(place, popBox);
  Child(target, place);
  Child(target, Control("Continue", "CONTINUE", 0, -140, Col(0.2, 0.6, 1.0), "UI", "MoveTargetPop", Size(520, 130)));
  return target;
}

}  // namespace

J InGameUi() {
  J ui = Obj("UI");
  Add(ui, J{{"type", "Canvas"}});
  Child(ui, PlayArea());
  Child(ui, Controls());
  Child(ui, PauseMenu());
  Child(ui, PopUpMessage());
  Child(ui, TargetDisplay());
  J skipPop = Obj("SkipLevelPop");
  Hidden(skipPop);
  J skipDim = Backdrop(0.7);
  Add(skipDim, Fade("FadeIn", 0.7, 0.3));
  Child(skipPop, skipDim);
  J skipText = Label("SkipText", "SKIPPING TO THE NEXT LEVEL", 60);
  skipText["components"][0]["size"] = Size(1000, 120);
  Add(skipText, Pop(0.4, 0.1));
  Child(skipPop, skipText);
  Child(ui, skipPop);
  J endCam = Obj("EndUICamera");
  Hidden(endCam);
  Child(ui, endCam);
  J endBg = Picture("EndUIBG", "", Col(0.08, 0.12, 0.25, 0.85), Size(1080, 1920));
  Anchor(endBg, "Fill");
  Hidden(endBg);
  Child(ui, endBg);
  Add(ui, J{{"type", "UIManager"},
            {"handUI", u + "PlayAreaControlsCanvas/Hand"},
            {"gameStartButton", u + "PlayAreaControlsCanvas/StartButton"},
            {"joystick", u + "PlayAreaControlsCanvas/Joystick"},
            {"pauseMenu", u + "PauseMenu"},
            {"popUpText", u + "PopUpMessageWindow/Box/PopUpText"},
            {"popUpMessageWindow", u + "PopUpMessageWindow"},
            // Showroom gold a level pays when it is left through LoadLevel (the complete
            // page's PLAY AGAIN); the price of the cheapest showroom character is 200.
            {"goldEarned", 250},
            {"stars",
             J::array({u + "PlayAreaUI_Canvas/Star1", u + "PlayAreaUI_Canvas/Star2", u + "PlayAreaUI_Canvas/Star3"})},
            {"StarFillBar", u + "PlayAreaUI_Canvas/StarBar"},
            {"PlayAreaUI_Canvas", u + "PlayAreaUI_Canvas"},
            {"PlayAreaControlsCanvas", u + "PlayAreaControlsCanvas"},
            {"EndUICamera", u + "EndUICamera"},
            {"EndUIBG", u + "EndUIBG"},
            {"T_CollectCount", u + "PlayAreaUI_Canvas/CharacterCount/CollectCount"},
            {"T_PlayerTargetCount", u + "PlayAreaUI_Canvas/CharacterCount/CounterPanel/TargetCount"},
            {"T_Desc", u + "TargetDisplay/TargetPopPlace/TargetPopBox/Desc"},
            {"T_TargetTitle", u + "TargetDisplay/TargetPopPlace/TargetPopBox/Title"},
            {"T_PlayAreaLevelNo", u + "PlayAreaUI_Canvas/LevelNo"},
            {"G_TargetDisplayObj", u + "TargetDisplay"},
            {"G_TargetDisplayTouchRestrictObj", u + "TargetDisplay/TouchBlocker"},
            {"T_TargetCount", u + "TargetDisplay/TargetPopPlace/TargetPopBox/Target"},
            {"T_TargetCount_GroupType", u + "TargetDisplay/TargetPopPlace/TargetPopBox/TargetGroup"},
            {"G_TargetPopBox", u + "TargetDisplay/TargetPopPlace/TargetPopBox"},
            {"G_Continue", u + "TargetDisplay/Continue"},
            {"SkipBtn", u + "PlayAreaControlsCanvas/SkipButton"},
            {"RetryBtn", u + "PlayAreaControlsCanvas/RetryButton"},
            {"G_CharacterCountObj", u + "PlayAreaUI_Canvas/CharacterCount"},
            {"G_HelpBoxType1", u + "PlayAreaUI_Canvas/HelpBox1"},
            {"G_HelpBoxType2", u + "PlayAreaUI_Canvas/HelpBox2"},
            {"G_HelpBoxType3", u + "PlayAreaUI_Canvas/HelpBox3"},
            {"G_HelpBoxType4", u + "PlayAreaUI_Canvas/HelpBox4"},
            {"SkipLevelPop", u + "SkipLevelPop"}});
  return ui;
}

J SettingsPagePrefab() {
  const std::string root = "SettingsPage";
  const std::string page = root + "/SettingsObj/Box/";
  J settings = Obj(root);
  Add(settings, J{{"type", "Canvas"}, {"sortingOrder", 20}});
  J obj = Obj("SettingsObj");
  Add(obj, J{{"type", "Animator"}, {"controller", "Window"}});
  Child(obj, Backdrop(0.55));
  J box = Picture("Box", "button", Col(0.12, 0.2, 0.38, 0.95), Size(860, 1180));
  Child(box, Label("Title", "SETTINGS", 76, 0, 500));
  // One row per switch: its control, with an ON and an OFF indicator on it.
  struct Row {
    const char *key, *label, *op;
    double y;
  };
  const std::array<Row, 3> rows = {{{"Sounds", "SOUND", "SoundOnOffClick", 300},
                                    {"Music", "MUSIC", "MusicOnOffClick", 120},
                                    {"Vibration", "VIBRATION", "VibrationOnOffClick", -60}}};
  for (const Row& row : rows) {
    const double y = row.y;
    const std::string key = row.key;
    J name = Label(key + "Label", row.label, 56, -170, y);
    name["components"][0]["size"] = Size(400, 120);  // left of its switch, inside the box
    Child(box, name);
    J ctl = Control(key + "Button", "", 230, y, Col(1, 1, 1, 0.15), root, row.op, Size(240, 110));
    J on = Picture("G_" + key + "_On", "button", Col(0.2, 0.8, 0.3), Size(240, 110));
    Child(on, Label("Text", "ON", 48));
    J off = Picture("G_" + key + "_Off", "button", Col(0.55, 0.55, 0.6), Size(240, 110));
    Child(off, Label("Text", "OFF", 48));
    Child(ctl, on);
    Child(ctl, off);
    Child(box, ctl);
  }
  Child(box, Control("RateUs", "RATE US", 0, -250, Col(1, 0.75, 0.1), root, "RateUsClick", Size(560, 120)));
  Child(box, Control("PrivacyPolicy", "PRIVACY POLICY", 0, -400, Col(0.3, 0.6, 1), root, "PrivacyPolicyClick",
                     Size(560, 120)));
  Child(box, Control("Close", "", 360, 520, Col(1, 1, 1), root, "CloseBtn", Size(90, 90), "close"));
  Child(obj, box);
  Child(settings, obj);
  Add(settings, J{{"type", "SettingsPageHandler"},
                  {"SettingsObj", root + "/SettingsObj"},
                  {"G_Sounds_On", page + "SoundsButton/G_Sounds_On"},
                  {"G_Sounds_Off", page + "SoundsButton/G_Sounds_Off"},
                  {"G_Music_On", page + "MusicButton/G_Music_On"},
                  {"G_Music_Off", page + "MusicButton/G_Music_Off"},
                  {"G_Vibration_On", page + "VibrationButton/G_Vibration_On"},
                  {"G_Vibration_Off", page + "VibrationButton/G_Vibration_Off"}});
  return settings;
}

J LoadingScene() {
  J canvas = Obj("LoadingCanvas");
  Add(canvas, J{{"type", "Canvas"}});
  J background = Picture("Background", "", Col(0.1, 0.16, 0.32), Size(1080, 1920));
  Anchor(background, "Fill");
  Child(canvas, background);
  Child(canvas, Label("LoadingText", "LOADING...", 72));
  J loading = Obj("Loading");
  Add(loading, J{{"type", "LoadingHandler"}});
  J cam{{"name", "Main Camera"},
        {"tag", "MainCamera"},
        {"transform", {{"position", J::array({0, 3, -6})}, {"rotation", J::array({15, 0, 0})}}}};
  return J{{"name", "LoadingScene"}, {"objects", J::array({cam, canvas, loading})}};
}

}  // namespace gen
