// The settings page: switch indicators, the three switches, closing during play, the links.
#include <array>

#include "ProgressFixture.h"
#include "level/UIManager.h"
#include "platform/core/Time.h"
#include "progress/SettingsPageHandler.h"
#include "progress/SoundManager.h"
#include "progress/StaticVariables.h"

namespace fr {
namespace {

using test::WavSpec;

// Drives the settings page by the operation names its buttons use, then reads back the active
// indicators, the stored switches, the slot volumes and the time scale. SetUp attaches a sound
// manager and then the page handler, and runs one frame, so a test begins with the switches
// applied and the page hidden. A press goes from the handler to the stored switch and from there
// to the indicators and, for sound and music, the volumes. The enumerators double as indexes into
// the fixture's indicator array, so their order, the object names in SetUp and the expected arrays
// have to change together.
enum Indicator { SoundsOn, SoundsOff, MusicOn, MusicOff, VibrationOn, VibrationOff };

/// A settings page as the scenes hold it ("Settings" with the page under it and the six
/// indicators inside the page, all built switched on) next to a sound manager.
class SettingsPageTest : public test::ProgressTest {
 protected:
  void SetUp() override {
    AddSound("tone", WavSpec{8000, 1, 16, 2.0f});
    GameObject* soundRoot = engine.CreateObject("SoundManager");
    auto sound = std::make_unique<SoundManager>();
    // Sources are pushed in slot order because the tests index the list by slot number, for
    // example 0 for music and 17 for an effect.
    for (int i = 0; i < SoundManager::kSlotCount; ++i) {
      auto* s = engine.CreateObject("Slot" + std::to_string(i), soundRoot)->AddComponent<AudioSource>();
      s->clip = "tone";
      sound->audioSource.push_back(s);
    }
    sounds = static_cast<SoundManager*>(soundRoot->AddComponent(std::move(sound)));

    GameObject* root = engine.CreateObject("Settings");
    page = engine.CreateObject("Page", root);
    // Index i here becomes indicators[i], so this list must keep the order of Indicator.
    const char* names[] = {"SoundsOn", "SoundsOff", "MusicOn", "MusicOff", "VibrationOn", "VibrationOff"};
    for (int i = 0; i < 6; ++i) indicators[size_t(i)] = engine.CreateObject(names[i], page);
    auto handler = std::make_unique<SettingsPageHandler>();
    handler->SettingsObj = page;
    handler->G_Sounds_On = indicators[SoundsOn];
    handler->G_Sounds_Off = indicators[SoundsOff];
    handler->G_Music_On = indicators[MusicOn];
    handler->G_Music_Off = indicators[MusicOff];
    handler->G_Vibration_On = indicators[VibrationOn];
    handler->G_Vibration_Off = indicators[VibrationOff];
    settings = static_cast<SettingsPageHandler*>(root->AddComponent(std::move(handler)));
    engine.RunFrames(1);  // the scene starts: the sound manager applies the switches
  }

  /// Which indicators are shown, in Indicator order.
  std::array<bool, 6> Shown() const {
    std::array<bool, 6> out{};
    for (size_t i = 0; i < 6; ++i) out[i] = indicators[i]->activeSelf();
    return out;
  }
  // The clip lasts two seconds, so a sound started by a press still counts as playing when the
  // check follows at once. For the same reason a test stops this slot first when an earlier press
  // could have left it playing.
  bool ButtonSoundPlayed() const { return sounds->audioSource[SoundManager::kButtonPressed]->isPlaying(); }

  SoundManager* sounds = nullptr;
  SettingsPageHandler* settings = nullptr;
  GameObject* page = nullptr;
  std::array<GameObject*, 6> indicators{};
};

TEST_F(SettingsPageTest, ThePageStartsHiddenAndOpensWithTheSavedSwitches) {
  EXPECT_EQ(SettingsPageHandler::Instance.Get(), settings);
  EXPECT_FALSE(page->activeSelf());
  // The switch changes after the scene has started and nobody tells the page, so the music-off
  // indicator below can appear only if Open reads the stored values itself.
  StaticVariables::MusicOnOff = 0;
  EXPECT_TRUE(settings->CallOperation("Open"));
  EXPECT_TRUE(page->activeSelf());
  EXPECT_EQ(Shown(), (std::array<bool, 6>{true, false, false, true, true, false}));
}

TEST_F(SettingsPageTest, SetBtnStatusShowsOneIndicatorPerSwitch) {
  struct Case {
    int sound, music, vibration;
    std::array<bool, 6> shown;
  };
  // Exactly 1 means on and any other number means off: in the last row sound -1 and music 7 both
  // light their off indicator, while vibration 1 lights its on indicator.
  const Case cases[] = {
      {1, 1, 1, {true, false, true, false, true, false}},  {0, 0, 0, {false, true, false, true, false, true}},
      {1, 0, 1, {true, false, false, true, true, false}},  {0, 1, 2, {false, true, true, false, false, true}},
      {-1, 7, 1, {false, true, false, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sound << c.music << c.vibration);
    for (GameObject* o : indicators) o->SetActive(true);  // whatever the last showing left
    StaticVariables::SoundOnOff = c.sound;
    StaticVariables::MusicOnOff = c.music;
    StaticVariables::VibrationOnOff = c.vibration;
    settings->SetBtnStatus();
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(SettingsPageTest, EachPressFlipsItsSwitchAndAppliesIt) {
  struct Switch {
    const char* button;
    // Held by reference so that assigning through it writes the switch's own key. The value lives
    // in the store and not in this object, which is why a const reference can be assigned.
    const IntPref& pref;
    Indicator on, off;
    int slot;  // a slot whose volume follows the switch; -1: none
  };
  const Switch switches[] = {
      {"SoundOnOffClick", StaticVariables::SoundOnOff, SoundsOn, SoundsOff, 17},
      {"MusicOnOffClick", StaticVariables::MusicOnOff, MusicOn, MusicOff, 0},
      {"VibrationOnOffClick", StaticVariables::VibrationOnOff, VibrationOn, VibrationOff, -1},
  };
  // A saved value other than 1 counts as off, so the next press turns the switch on.
  struct Start {
    int stored;  // -100: key absent (on)
    int afterPress;
  };
  // A stored 2 counts as off, so the first press writes 1 and the second 0. An absent key counts
  // as on, so its presses write 0 and then 1.
  const Start starts[] = {{-100, 0}, {1, 0}, {0, 1}, {2, 1}, {-1, 1}};
  for (const Switch& s : switches) {
    for (const Start& st : starts) {
      SCOPED_TRACE(testing::Message() << s.button << " from " << st.stored);
      // Clearing the whole store puts the other two switches back to their defaults and makes the
      // -100 row start without a key.
      PlayerPrefs::DeleteAll();
      if (st.stored != -100) s.pref = st.stored;
      settings->Open();
      // No frames run between rows, so the tone from the previous row would otherwise still be
      // playing and satisfy the check after the first press.
      sounds->audioSource[SoundManager::kButtonPressed]->Stop();
      for (int press = 0; press < 2; ++press) {
        const int expected = press == 0 ? st.afterPress : 1 - st.afterPress;
        ASSERT_TRUE(settings->CallOperation(s.button));
        EXPECT_TRUE(ButtonSoundPlayed());
        // The fallback -100 keeps a key that was never written from passing as a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt(s.pref.key(), -100), expected);
        EXPECT_EQ(indicators[size_t(s.on)]->activeSelf(), expected == 1);
        EXPECT_EQ(indicators[size_t(s.off)]->activeSelf(), expected == 0);
        // A press writes 0 or 1, and that number is also the volume the slot must have. Vibration
        // has no slot and skips this.
        if (s.slot >= 0) {
          EXPECT_EQ(sounds->audioSource[size_t(s.slot)]->volume, float(expected));
        }
      }
    }
  }
}

TEST_F(SettingsPageTest, TheVibrationSwitchLeavesTheVolumesAlone) {
  // Applying a switch sets a volume of 0 or 1, so 0.4 survives only if the vibration press leaves
  // the slots untouched.
  sounds->audioSource[0]->SetVolume(0.4f);
  sounds->audioSource[5]->SetVolume(0.4f);
  settings->VibrationOnOffClick();
  EXPECT_EQ(sounds->audioSource[0]->volume, 0.4f);
  EXPECT_EQ(sounds->audioSource[5]->volume, 0.4f);
}

TEST_F(SettingsPageTest, ClosingGivesTheGameItsTimeBackOnlyOnceTheLevelHasStarted) {
  struct Case {
    const char* what;
    bool hasInterface;
    bool started;
    float timeScaleAfter;
  };
  // Time starts at 0 in each row. Only an interface whose level has started brings it back to 1; a
  // missing interface and an unstarted level both leave it held.
  for (const Case c : {Case{"no in-level interface (menu)", false, false, 0.0f},
                       Case{"before start", true, false, 0.0f}, Case{"during play", true, true, 1.0f}}) {
    SCOPED_TRACE(c.what);
    GameObject* ui = nullptr;
    if (c.hasInterface) {
      ui = engine.CreateObject("UI");
      ui->AddComponent<UIManager>()->IsGameStarted = c.started;
    }
    settings->Open();
    Time::timeScale = 0;  // the in-level settings button holds the game
    sounds->audioSource[SoundManager::kButtonPressed]->Stop();
    EXPECT_TRUE(settings->CallOperation("CloseBtn"));
    EXPECT_EQ(Time::timeScale, c.timeScaleAfter);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_TRUE(ButtonSoundPlayed());
    // The interface must be gone before the next row, which creates its own with a different
    // started flag.
    if (ui) engine.DestroyImmediate(ui);
    Time::timeScale = 1;
  }
  // The interface gone with its scene reads as not started.
  GameObject* ui = engine.CreateObject("UI");
  // The flag is true at the moment of destruction, so a handler that still relied on the old
  // interface would set the time scale to 1 here.
  ui->AddComponent<UIManager>()->IsGameStarted = true;
  engine.DestroyImmediate(ui);
  Time::timeScale = 0;
  settings->CloseBtn();
  EXPECT_EQ(Time::timeScale, 0.0f);
}

TEST_F(SettingsPageTest, LinksOpenWhatIsThereAfterTheButtonSound) {
  // Without a rating prompt or ad manager in the scene the buttons only click.
  settings->RateUsClick();
  EXPECT_TRUE(ButtonSoundPlayed());
  settings->PrivacyPolicyClick();

  int rated = 0, policy = 0;
  bool soundFirst = false;
  // The sound is sampled inside the callback because the order of sound and callback can no longer
  // be told once the click has returned.
  SettingsPageHandler::onRateUs = [&] {
    ++rated;
    soundFirst = ButtonSoundPlayed();
  };
  SettingsPageHandler::onPrivacyPolicy = [&] { ++policy; };
  // The clicks above left the tone playing, which would make soundFirst true whatever the order.
  sounds->audioSource[SoundManager::kButtonPressed]->Stop();
  EXPECT_TRUE(settings->CallOperation("RateUsClick"));
  EXPECT_TRUE(settings->CallOperation("PrivacyPolicyClick"));
  EXPECT_EQ(rated, 1);
  EXPECT_EQ(policy, 1);
  EXPECT_TRUE(soundFirst);
}

TEST_F(SettingsPageTest, WorksInAPageWithoutASoundManager) {
  // From here on the sounds pointer refers to a destroyed object, so the test reads nothing but
  // the store. Both switches still have to flip from 1 to 0 without a manager to apply them.
  engine.DestroyImmediate(&sounds->gameObject());
  settings->SoundOnOffClick();
  settings->MusicOnOffClick();
  settings->CloseBtn();
  EXPECT_EQ(StaticVariables::SoundOnOff, 0);
  EXPECT_EQ(StaticVariables::MusicOnOff, 0);
}

}  // namespace
}  // namespace fr
