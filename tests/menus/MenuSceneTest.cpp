// The menu scene as shipped: the start page and the character showroom.
#include <functional>
#include <string>

#include "MenuFixture.h"
#include "menus/MainMenu.h"
#include "menus/playmenu.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/LevelRunner.h"
#include "progress/StaticVariables.h"
#include "runners/ChangeAnimator.h"

namespace fr::test {
namespace {

const std::string kMain = "MenuCanvas/MainWindow/";
const std::string kSel = "MenuCanvas/CharacterSelectionWindow/";

class Showroom : public MenuScenario {
 protected:
  MainMenu& Menu() {
    MainMenu* m = MainMenu::Instance.Get();
    EXPECT_NE(m, nullptr);
    return *m;
  }
  std::string OnShow() {
    GameObject* model = Menu().ModelOnShow();
    return model ? model->name : "";
  }
  std::string TextOf(const std::string& path) {
    GameObject* o = Find(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<no text>";
  }
  int Gold() { return PlayerPrefs::GetInt("Gold", -1); }
  int Chosen() { return PlayerPrefs::GetInt("ChoosenCharacter", -1); }
};

TEST_F(Showroom, FirstStartWritesTheDefaultsShowsTheRepairerAndLocksTheRest) {
  Load("MenuScene");
  EXPECT_EQ(Chosen(), 11);
  EXPECT_EQ(PlayerPrefs::GetString("Repairer"), "True");
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelProgression", -1), 2);
  EXPECT_TRUE(Menu().loadingDone);
  EXPECT_EQ(OnShow(), "Repairer");
  EXPECT_EQ(Menu().spawnLocation->childCount(), 1);
  Run(0.5f);  // the cards are marked one per frame
  for (size_t i = 0; i < kModelUnlockKeys.size(); ++i) {
    SCOPED_TRACE(kModelUnlockKeys[i]);
    const bool repairer = ModelIDs(i) == ModelIDs::repairer;
    EXPECT_EQ(Shown(kSel + "Cards/" + kModelUnlockKeys[i] + "/Lock"), !repairer);
    // Previewing alone writes the unlock flags; start-up writes only the repairer's.
    EXPECT_EQ(PlayerPrefs::HasKey(kModelUnlockKeys[i]), repairer);
  }
  EXPECT_FALSE(Shown(kSel + "UnlockBtn"));
  EXPECT_EQ(TextOf(kSel + "Gold/CoinInfo"), "0");
}

TEST_F(Showroom, TheSavedChoiceIsShownAtStart) {
  struct Case {
    int stored;
    const char* shown;
  };
  for (const Case& c : {Case{3, "Boxer"}, Case{16, "Volleyball Player"}, Case{40, "Repairer"}, Case{-2, "Repairer"}}) {
    SCOPED_TRACE(c.stored);
    SetUp();
    PlayerPrefs::SetInt("ChoosenCharacter", c.stored);
    Load("MenuScene");
    EXPECT_EQ(OnShow(), c.shown);
    EXPECT_EQ(Menu().spawnLocation->childCount(), 1);
    TearDown();
  }
}

TEST_F(Showroom, PreviewShortOfGoldUnlockAndChoose) {
  Load("MenuScene");
  Run(0.5f);
  // The selection window slides in and shows the chosen model.
  ASSERT_TRUE(Tap(kMain + "CharactersBtn"));
  Run(0.5f);
  EXPECT_EQ(OnShow(), "Repairer");

  // A model never seen before: "False" is written and the unlock button shows; the choice stays.
  ASSERT_TRUE(Tap(kSel + "Cards/Amazon"));
  EXPECT_EQ(OnShow(), "Amazon");
  EXPECT_EQ(Menu().spawnLocation->childCount(), 1);
  EXPECT_EQ(PlayerPrefs::GetString("Amazon"), "False");
  EXPECT_EQ(Chosen(), 11);
  ASSERT_TRUE(Shown(kSel + "UnlockBtn"));

  // The confirmation names the model; with no gold, yes shows the short-of-gold message for 2 s.
  ASSERT_TRUE(Tap(kSel + "UnlockBtn"));
  EXPECT_TRUE(Shown("MenuCanvas/Acknowledgement"));
  EXPECT_EQ(TextOf("MenuCanvas/Acknowledgement/UnlockInfo"), "Unlock Amazon?");
  Run(0.3f);
  ASSERT_TRUE(Tap("MenuCanvas/Acknowledgement/YesBtn"));
  EXPECT_TRUE(Shown("MenuCanvas/PopUpMessage"));
  EXPECT_TRUE(Shown(kSel + "UnlockBtn"));
  EXPECT_EQ(PlayerPrefs::GetString("Amazon"), "False");
  EXPECT_EQ(Gold(), 0);
  Run(0.3f);
  EXPECT_FALSE(Shown("MenuCanvas/Acknowledgement"));
  Run(2.0f);
  EXPECT_FALSE(Shown("MenuCanvas/PopUpMessage"));

  // Gold exactly equal to the price unlocks, leaves 0 and chooses the model.
  Menu().AddGold(200);
  EXPECT_EQ(TextOf(kSel + "Gold/CoinInfo"), "200");
  ASSERT_TRUE(Tap(kSel + "UnlockBtn"));
  Run(0.3f);
  ASSERT_TRUE(Tap("MenuCanvas/Acknowledgement/YesBtn"));
  EXPECT_EQ(PlayerPrefs::GetString("Amazon"), "True");
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(TextOf(kSel + "Gold/CoinInfo"), "0");
  EXPECT_EQ(Chosen(), 0);
  EXPECT_TRUE(Shown("MenuCanvas/PopUpMessage2"));
  EXPECT_EQ(TextOf("MenuCanvas/PopUpMessage2/Text"), "You Have Unlocked The Amazon!");
  EXPECT_FALSE(Shown(kSel + "UnlockBtn"));
  EXPECT_FALSE(Shown(kSel + "Cards/Amazon/Lock"));
  // A second yes while the window closes does not charge again.
  Menu().Unlock();
  EXPECT_EQ(Gold(), 0);
  Run(2.5f);
  EXPECT_FALSE(Shown("MenuCanvas/PopUpMessage2"));

  // Previewing an unlocked model chooses it; a locked one does not.
  ASSERT_TRUE(Tap(kSel + "Cards/Repairer"));
  EXPECT_EQ(Chosen(), 11);
  EXPECT_FALSE(Shown(kSel + "UnlockBtn"));
  ASSERT_TRUE(Tap(kSel + "Cards/Clown"));
  EXPECT_EQ(Chosen(), 11);
  ASSERT_TRUE(Tap(kSel + "Cards/Amazon"));
  EXPECT_EQ(Chosen(), 0);

  // Gold has no lower bound of its own.
  Menu().RemoveGold(50);
  EXPECT_EQ(Gold(), -50);
  EXPECT_EQ(TextOf(kSel + "Gold/CoinInfo"), "-50");
}

TEST_F(Showroom, GoldEarnedByPlayingALevelUnlocksACharacter) {
  // Level 1 played to its complete page by the autopilot, as a player would.
  StaticVariables::_iUnlockedLevel = 1;
  StaticVariables::_iSelectedLevel = 1;
  LevelRunner::Options play;
  play.autopilot = 1;
  const LevelRunResult r = LevelRunner::Play(*engine, play);
  ASSERT_EQ(r.outcome, LevelOutcome::Complete) << r.Line();
  EXPECT_EQ(Gold(), -1) << "nothing is banked before the level is left";

  // PLAY AGAIN comes in with Next; it banks the level's gold and opens the level again.
  const std::string again = "LevelComplete/LCPage/PlayAgainGold";
  Run(3.0f);
  EXPECT_FALSE(Tap(again)) << "not before the reveal is over";
  Run(1.0f);
  ASSERT_TRUE(Tap(again));
  EXPECT_EQ(Gold(), 250);
  for (int i = 0; i < 200 && SceneManager::ActiveSceneName() != "InGameFinal"; ++i) engine->RunFrames(1, kFrame);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "InGameFinal") << "through the loading scene";
  EXPECT_EQ(Gold(), 250);

  // The showroom shows the balance, and it buys the Amazon (200).
  Load("MenuScene");
  Run(0.5f);
  ASSERT_TRUE(Tap(kMain + "CharactersBtn"));
  Run(0.5f);
  EXPECT_EQ(TextOf(kSel + "Gold/CoinInfo"), "250");
  ASSERT_TRUE(Tap(kSel + "Cards/Amazon"));
  ASSERT_TRUE(Tap(kSel + "UnlockBtn"));
  Run(0.3f);
  ASSERT_TRUE(Tap("MenuCanvas/Acknowledgement/YesBtn"));
  EXPECT_EQ(PlayerPrefs::GetString("Amazon"), "True");
  EXPECT_EQ(Gold(), 50);
  EXPECT_EQ(TextOf(kSel + "Gold/CoinInfo"), "50");
  EXPECT_EQ(Chosen(), 0);
  EXPECT_EQ(TextOf("MenuCanvas/PopUpMessage2/Text"), "You Have Unlocked The Amazon!");
}

TEST_F(Showroom, TheStartPageShowsTheBalanceTheNextLevelAndTheCharacterPlayedWith) {
  StaticVariables::StoreCoins = 4250;
  StaticVariables::_iUnlockedLevel = 7;
  StaticVariables::_iSelectedLevel = 7;
  StaticVariables::SetPlayerUnlocked(5, true);
  StaticVariables::_iSelectedPlayer = 5;
  PlayerPrefs::SetInt("ChoosenCharacter", int(ModelIDs::boxer));
  Load("MenuScene");
  Run(0.5f);
  EXPECT_EQ(TextOf(kMain + "CoinsPanel/CoinsCount"), "4250");
  EXPECT_EQ(TextOf(kMain + "LevelPanel/NextLevel"), "LEVEL 7");
  // The pedestal holds the character the level will dress the lead as; the showroom's own
  // choice waits on its turntable, out of sight.
  GameObject* played = Menu().PlayedOnShow();
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->name, "Character_5");
  EXPECT_EQ(Menu().pedestal->localScale, Vec3(1));
  EXPECT_EQ(Menu().spawnLocation->localScale, Vec3(0));
  EXPECT_EQ(OnShow(), "Boxer");

  // A reward paid on the menu shows at once.
  StaticVariables::StoreCoins += 100;
  Run(0.1f);
  EXPECT_EQ(TextOf(kMain + "CoinsPanel/CoinsCount"), "4350");

  // The selection window shows the showroom's turntable; back on the start page the pedestal
  // shows the played character again, whatever was previewed.
  ASSERT_TRUE(Tap(kMain + "CharactersBtn"));
  Run(0.5f);
  EXPECT_EQ(Menu().pedestal->localScale, Vec3(0));
  EXPECT_EQ(Menu().spawnLocation->localScale, Vec3(1));
  ASSERT_TRUE(Tap(kSel + "Cards/Clown"));
  ASSERT_TRUE(Tap(kSel + "BackBtn"));
  Run(0.5f);
  ASSERT_NE(Menu().PlayedOnShow(), nullptr);
  EXPECT_EQ(Menu().PlayedOnShow()->name, "Character_5");
  EXPECT_EQ(Menu().pedestal->childCount(), 1);
  EXPECT_EQ(Menu().pedestal->localScale, Vec3(1));
  EXPECT_EQ(Menu().spawnLocation->localScale, Vec3(0));
}

// The showroom's gold is never drawn as the game's coin: gold bars and the word GOLD, on the
// balance and on every price (the shop of the complete page prices in coins, with the coin).
TEST_F(Showroom, GoldIsToldApartFromCoinsInWordsAndPictures) {
  Load("MenuScene");
  Run(0.5f);
  std::function<bool(const GameObject&)> hasCoin = [&](const GameObject& o) {
    if (const Image* img = o.GetComponent<Image>(); img && img->sprite == "coin") return true;
    for (const auto& c : o.children())
      if (hasCoin(*c)) return true;
    return false;
  };
  ASSERT_NE(Find(kSel + "Gold"), nullptr);
  EXPECT_FALSE(hasCoin(*Find(kSel + "Gold"))) << "the gold balance shows no coin";
  EXPECT_FALSE(hasCoin(*Find(kSel + "Cards")));
  EXPECT_EQ(TextOf(kSel + "Gold/Word"), "GOLD");
  EXPECT_EQ(TextOf(kSel + "Cards/Amazon/Price"), "200 GOLD");
  EXPECT_EQ(TextOf(kSel + "Cards/Repairer/Price"), "FREE");
  EXPECT_TRUE(hasCoin(*Find(kMain + "CoinsPanel"))) << "the start page's coin balance shows the coin";
}

TEST_F(Showroom, LoadLevelLoadsTheStoredScenePosition) {
  struct Case {
    bool reset;
    int position;
  };
  for (const Case& c : {Case{false, 2}, Case{true, 1}}) {
    SCOPED_TRACE(c.position);
    SetUp();
    Load("MenuScene");
    std::string loaded;
    SceneManager::AddLoadedListener([&](const std::string& name) { loaded = name; });
    if (c.reset) Menu().ResertLevelProgression();
    Menu().LoadLevel();
    engine->RunFrames(2, kFrame);
    EXPECT_EQ(loaded, SceneManager::NameOf(c.position));
    EXPECT_TRUE(Log::Contains("LevelProgression " + std::to_string(c.position)));
    TearDown();
  }
}

TEST_F(MenuScenario, StartPageAnimatesInAndPlayLoadsTheGameSceneOnce) {
  int gameLoads = 0;
  SceneManager::AddLoadedListener([&](const std::string& name) { gameLoads += name == "InGameFinal"; });
  Load("MenuScene");
  GameObject* title = Find(kMain + "Title");
  GameObject* play = Find(kMain + "PlayBtn");
  ASSERT_TRUE(title && play);
  const Vec3 titleHome(0, 640, 0);
  EXPECT_GT(title->transform().localPosition.y, titleHome.y + 100);  // dropping in from above
  EXPECT_LT(play->transform().localScale.x, 0.01f);                  // arrives after 0.7 s
  Run(1.3f);
  EXPECT_NEAR(title->transform().localPosition.y, titleHome.y, 0.01f);
  EXPECT_NEAR(title->transform().localScale.x, 1, 0.01f);
  EXPECT_NEAR(play->transform().localScale.x, 1, 0.02f);
  Run(0.5f);  // then it throbs toward 1.1
  EXPECT_GT(play->transform().localScale.x, 1.05f);

  ASSERT_TRUE(Tap(kMain + "PlayBtn"));
  ASSERT_EQ(SceneManager::ActiveSceneName(), "InGameFinal");
  EXPECT_EQ(gameLoads, 1);
}

TEST_F(MenuScenario, SecondPressOfPlayInTheSameFrameDoesNothing) {
  int gameLoads = 0;
  SceneManager::AddLoadedListener([&](const std::string& name) { gameLoads += name == "InGameFinal"; });
  Load("MenuScene");
  Component* page = Find("MenuCanvas")->FindComponent("MenuPageHandler");
  ASSERT_NE(page, nullptr);
  page->CallOperation("PlayBtnClick");
  EXPECT_FALSE(Find(kMain + "PlayBtn")->GetComponent<Button>()->interactable);
  page->CallOperation("PlayBtnClick");
  engine->RunFrames(3, kFrame);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "InGameFinal");
  EXPECT_EQ(gameLoads, 1);
}

TEST_F(MenuScenario, BareStartPagePlaysTheLoadingSceneAndOpensOnlyWebLinks) {
  playmenu* page = engine->CreateObject("BareStart")->AddComponent<playmenu>();
  page->privacyPolicyDocument = "https://norvik-games.example/privacy.pdf";
  page->PP();
  page->privacyPolicyDocument = "file:///etc/passwd";
  page->PP();
  ASSERT_EQ(Application::OpenedLinks().size(), 1u);
  EXPECT_EQ(Application::OpenedLinks()[0], "https://norvik-games.example/privacy.pdf");
  std::string loaded;
  SceneManager::AddLoadedListener([&](const std::string& name) { loaded = name; });
  page->play();
  engine->RunFrames(1, kFrame);
  EXPECT_EQ(loaded, SceneManager::NameOf(2));
}

}  // namespace
}  // namespace fr::test
