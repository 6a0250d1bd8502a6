/*
 * Drives the start page and the character showroom, which have separate stands and separate
 * selections. The pedestal shows the character from StaticVariables, while the turntable at
 * spawnLocation shows the model being browsed, whose choice and ownership are kept in PlayerPrefs.
 * Browsing goes through ShowModel, which sets currentlySelectedModel; ToggleAcknowledgement and
 * Unlock then act on that value. The unlock keys, unlock messages, allModels and modelsToSpawn are
 * all indexed by ModelIDs, so their orders must stay the same. Gold pays for unlocks and is a
 * different balance from the StoreCoins shown by ShowProgress.
 */
#include "menus/MainMenu.h"

#include "platform/anim/Animator.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Application.h"
#include "platform/ui/Text.h"
#include "progress/SoundManager.h"
#include "progress/StaticVariables.h"
#include "runners/ChangeAnimator.h"

namespace fr {

namespace {
constexpr const char* kChosen = "ChoosenCharacter";
constexpr const char* kGold = "Gold";
constexpr const char* kProgression = "LevelProgression";

// Looks at the object's own switch, so a window under a hidden parent still counts as showing.
bool Showing(const Ref<GameObject>& object) {
  GameObject* o = object.Get();
  return o && o->activeSelf();
}
void Trigger(const Ref<Animator>& animator, const char* name) {
  if (Animator* a = animator.Get()) a->SetTrigger(name);
}
void Trigger(const Ref<GameObject>& object, const char* name) {
  if (GameObject* o = object.Get())
    if (Animator* a = o->GetComponent<Animator>()) a->SetTrigger(name);
}
void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->text = text;
}
}  // namespace

void MainMenu::Awake() {
  if (!Instance) Instance = this;
}

void MainMenu::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void MainMenu::Start() {
  if (SoundManager* s = SoundManager::Instance.Get()) s->PlayBGMusicOne();
  StartCoroutine(InitializeUI());
  // These defaults are written only for missing keys, so a returning player's choice, progress and
  // gold are kept. They come before SpawnModel, which reads the choice.
  if (!PlayerPrefs::HasKey(kChosen)) PlayerPrefs::SetInt(kChosen, int(ModelIDs::repairer));
  if (!PlayerPrefs::HasKey("Repairer")) PlayerPrefs::SetString("Repairer", "True");
  if (!PlayerPrefs::HasKey(kProgression)) PlayerPrefs::SetInt(kProgression, 2);
  if (!PlayerPrefs::HasKey(kGold)) PlayerPrefs::SetInt(kGold, 0);
  SpawnModel(PlayerPrefs::GetInt(kChosen, int(ModelIDs::repairer)));
  ShowPlayedCharacter();
  ShowStands(true);
  ShowProgress();
  loadingDone = true;
}

// Polled each frame, so a change to the coins or level made anywhere reaches the labels without a
// call to this class.
void MainMenu::Update() { ShowProgress(); }

void MainMenu::ShowProgress() {
  const int coins = StaticVariables::StoreCoins, level = StaticVariables::_iSelectedLevel;
  // Compared with the last value shown, so the strings are built and the labels touched only on a
  // change.
  if (coins != shownCoins_) SetText(T_Coins, std::to_string(coins));
  if (level != shownLevel_) SetText(T_NextLevel, "LEVEL " + std::to_string(level));
  shownCoins_ = coins;
  shownLevel_ = level;
}

// Relies on the played model being the pedestal's first child; other objects placed under it must
// come after.
GameObject* MainMenu::PlayedOnShow() const {
  Transform* at = pedestal.Get();
  if (!at || at->childCount() == 0) return nullptr;
  return &at->GetChild(0)->gameObject();
}

void MainMenu::ShowPlayedCharacter() {
  Transform* at = pedestal.Get();
  if (!at || playedModels.empty()) return;
  // Detached before being destroyed, so that PlayedOnShow cannot return the outgoing model for the
  // rest of the frame.
  if (GameObject* old = PlayedOnShow()) {
    old->transform().SetParent(nullptr, false);
    old->SetActive(false);
    Engine::Get().Destroy(old);
  }
  int index = StaticVariables::_iSelectedPlayer;
  // A selection outside the table (an older or edited store) shows the first character, as
  // the level plays it.
  if (index < 0 || index >= int(playedModels.size())) index = 0;
  const GameObject* tmpl = playedModels[size_t(index)].Get();
  // The old model is already gone here, so an empty table slot leaves the pedestal bare.
  if (!tmpl) return;
  GameObject* model = Engine::Get().Instantiate(*tmpl, &at->gameObject());
  if (Animator* a = model->GetComponent<Animator>()) a->SetTrigger("Selected");
}

void MainMenu::ShowStands(bool startPage) {
  // Scaled rather than switched off, so the models' animations run on unchanged.
  if (Transform* p = pedestal.Get()) p->localScale = Vec3(startPage ? 1.0f : 0.0f);
  // Without a pedestal the turntable is never scaled to zero, so the showroom model stays visible
  // on the start page too.
  if (Transform* t = spawnLocation.Get(); t && pedestal.Get()) t->localScale = Vec3(startPage ? 0.0f : 1.0f);
}

GameObject* MainMenu::ModelOnShow() const {
  Transform* at = spawnLocation.Get();
  if (!at || at->childCount() == 0) return nullptr;
  return &at->GetChild(0)->gameObject();
}

// Replaces the model on the turntable. It changes neither the stored choice nor
// currentlySelectedModel; callers that mean to select do that themselves.
void MainMenu::SpawnModel(int index) {
  Transform* at = spawnLocation.Get();
  if (!at) return;
  // The old model goes at the end of the frame; take it out from under the turntable now so
  // the new one is the first child at once.
  if (GameObject* old = ModelOnShow()) {
    old->transform().SetParent(nullptr, false);
    old->SetActive(false);
    Engine::Get().Destroy(old);
  }
  if (index < 0 || index >= int(modelsToSpawn.size())) {
    // A stored choice outside the table (an older or edited store) falls back to the repairer.
    Log::Info("showroom: no model " + std::to_string(index) + "; showing the repairer");
    index = int(ModelIDs::repairer);
    if (index >= int(modelsToSpawn.size())) return;
  }
  const GameObject* tmpl = modelsToSpawn[size_t(index)].Get();
  if (!tmpl) return;
  GameObject* model = Engine::Get().Instantiate(*tmpl, &at->gameObject());
  if (Animator* a = model->GetComponent<Animator>()) a->SetTrigger("Selected");
}

Routine MainMenu::InitializeUI() {
  SetText(coinInfo, std::to_string(PlayerPrefs::GetInt(kGold, 0)));
  SetActive(unlockButton, false);
  for (size_t i = 0; i < allModels.size(); ++i) {
    if (ChangeAnimator* entry = allModels[i].Get()) {
      // The entry's object name serves as the prefs key, so it must match that model's string in
      // kModelUnlockKeys, or an unlock saved by Unlock is not found at the next start. Only the
      // exact text "True" counts as owned.
      if (PlayerPrefs::GetString(entry->gameObject().name, "") == "True")
        entry->AlreadyUnlocked();
      else
        entry->LockThisCharacter();
    }
    // Handles one entry per frame, so the list settles over several frames and entries late in it
    // keep their initial look until their turn.
    co_await NextFrame();
  }
}

void MainMenu::ShowModel(ModelIDs id) {
  SoundManager::PlayButtonSound();
  currentlySelectedModel = id;
  SpawnModel(int(id));
  // Indexed without a bounds check, so each ModelIDs value passed in needs its own key in the
  // table.
  const std::string key = kModelUnlockKeys[size_t(id)];
  // A first look records the model as locked. All three branches set the button, since it may
  // still be in the state the previous model left.
  if (!PlayerPrefs::HasKey(key)) {
    PlayerPrefs::SetString(key, "False");
    SetActive(unlockButton, true);
  } else if (PlayerPrefs::GetString(key, "") == "True") {
    // Only an owned model becomes the stored choice. With the hero chosen, looking at a locked
    // boxer leaves the hero stored, and the hero is what the window shows when opened again.
    PlayerPrefs::SetInt(kChosen, int(id));
    SetActive(unlockButton, false);
  } else {
    SetActive(unlockButton, true);
  }
}

void MainMenu::ChangeToAmazon() { ShowModel(ModelIDs::amazon); }
void MainMenu::ChangeToBaseball() { ShowModel(ModelIDs::baseball); }
void MainMenu::ChangeToBioHaz() { ShowModel(ModelIDs::bioHazzard); }
void MainMenu::ChangeToBoxer() { ShowModel(ModelIDs::boxer); }
void MainMenu::ChangeToClown() { ShowModel(ModelIDs::clown); }
void MainMenu::ChangeToFlatyBoss() { ShowModel(ModelIDs::flatyBoss); }
void MainMenu::ChangeToFootballer() { ShowModel(ModelIDs::footballer); }
void MainMenu::ChangeToGoalKeeper() { ShowModel(ModelIDs::goalkeeper); }
void MainMenu::ChangeToHero() { ShowModel(ModelIDs::hero); }
void MainMenu::ChangeToHockey() { ShowModel(ModelIDs::hockey); }
void MainMenu::ChangeToKarate() { ShowModel(ModelIDs::karate); }
void MainMenu::ChangeToRepairer() { ShowModel(ModelIDs::repairer); }
void MainMenu::ChangeToRoller() { ShowModel(ModelIDs::roller); }
void MainMenu::ChangeToSkater() { ShowModel(ModelIDs::skater); }
void MainMenu::ChangeToSkier() { ShowModel(ModelIDs::skier); }
void MainMenu::ChangeToTennis() { ShowModel(ModelIDs::tennis); }
void MainMenu::ChangeToVolleyBall() { ShowModel(ModelIDs::volley); }

void MainMenu::EnableCharacterSelectionWindow() {
  SoundManager::PlayButtonSound();
  Trigger(mainMenuWindow, "MoveOut");
  Trigger(CharacterSelectionWindow, "MoveIn");
  // Goes back to the stored choice, dropping a locked model left on the turntable from an earlier
  // visit.
  SpawnModel(PlayerPrefs::GetInt(kChosen, int(ModelIDs::repairer)));
  ShowStands(false);
}

void MainMenu::GoBackToMainMenu() {
  SoundManager::PlayButtonSound();
  Trigger(mainMenuWindow, "MoveIn");
  Trigger(CharacterSelectionWindow, "MoveOut");
  // Rebuilt on return, so the pedestal follows the current value of _iSelectedPlayer.
  ShowPlayedCharacter();
  ShowStands(true);
}

void MainMenu::ToggleAcknowledgement() {
  SoundManager::PlayButtonSound();
  SetActive(unlockButton, false);
  // The same button opens and closes the window. Closing brings the unlock button back, as the
  // model is still locked; opening keeps it hidden behind the question.
  if (Showing(acknowledgementGameObject)) {
    StartCoroutine(DisableWindow(acknowledgementGameObject));
    SetActive(unlockButton, true);
    return;
  }
  SetActive(acknowledgementGameObject, true);
  Trigger(acknowledgementAnimator, "In");
  const size_t id = size_t(currentlySelectedModel);
  const GameObject* tmpl = id < modelsToSpawn.size() ? modelsToSpawn[id].Get() : nullptr;
  // The player reads the template object's name here, so renaming a template changes this
  // question.
  SetText(unlockInfo, "Unlock " + (tmpl ? tmpl->name : std::string()) + "?");
}

// Buys the model on show. The window closes whatever the outcome; a missing entry or too little
// gold charges nothing and brings the unlock button back.
void MainMenu::Unlock() {
  SoundManager::PlayButtonSound();
  SetActive(unlockButton, false);
  StartCoroutine(DisableWindow(acknowledgementGameObject, 0.2f));
  const size_t id = size_t(currentlySelectedModel);
  ChangeAnimator* entry = id < allModels.size() ? allModels[id].Get() : nullptr;
  if (!entry) {
    Log::Error("showroom: no entry for model " + std::to_string(id) + "; nothing unlocked");
    SetActive(unlockButton, true);
    return;
  }
  // A second tap on yes while the window closes must not charge again for a model now owned.
  if (PlayerPrefs::GetString(kModelUnlockKeys[id], "") == "True") return;
  const int cost = entry->costToUnlock;
  // Gold equal to the cost is enough: 300 buys a model costing 300 and leaves 0, while 299 shows
  // the refusal.
  if (PlayerPrefs::GetInt(kGold, 0) < cost) {
    SetActive(popUpMessage, true);
    Trigger(popUpMessage, "In");
    Invoke("PopUpClose", 2);
    SetActive(unlockButton, true);
    return;
  }
  // The saved key is what the ownership test above reads, so it must be written for any purchase
  // that is charged.
  PlayerPrefs::SetString(kModelUnlockKeys[id], "True");
  entry->UnlockThisCharacter();
  RemoveGold(cost);
  // A bought model becomes the stored choice at once, without being picked again.
  PlayerPrefs::SetInt(kChosen, int(id));
  SetText(popUpMessage2Text, kModelUnlockMessages[id]);
  SetActive(popUpMessage2, true);
  Trigger(popUpMessage2, "In");
  // Invoked by name, so renaming PopUpClose means changing this string and the one above.
  Invoke("PopUpClose", 2);
}

void MainMenu::PopUpClose() {
  SoundManager::PlayButtonSound();
  // Closes one message per call, the refusal first. If the player has already closed it, the timed
  // call finds nothing showing and only plays the sound.
  if (Showing(popUpMessage))
    StartCoroutine(DisableWindow(popUpMessage, 0.2f));
  else if (Showing(popUpMessage2))
    StartCoroutine(DisableWindow(popUpMessage2, 0.2f));
}

// Takes the Ref by value, so the routine keeps its own copy through the wait. The delay gives the
// "Out" animation time to play before the window is switched off.
Routine MainMenu::DisableWindow(Ref<GameObject> window, float delay) {
  Trigger(window, "Out");
  co_await Seconds(delay);
  SetActive(window, false);
}

void MainMenu::AddGold(int amount) {
  // Saturating, so a very large sum stops at the limit instead of wrapping to a negative balance.
  PlayerPrefs::SetInt(kGold, SaturatingAdd(PlayerPrefs::GetInt(kGold, 0), amount));
  SetText(coinInfo, std::to_string(PlayerPrefs::GetInt(kGold, 0)));
}

// Does not check that the balance covers the amount; Unlock compares the cost before calling.
void MainMenu::RemoveGold(int amount) {
  PlayerPrefs::SetInt(kGold, SaturatingSub(PlayerPrefs::GetInt(kGold, 0), amount));
  SetText(coinInfo, std::to_string(PlayerPrefs::GetInt(kGold, 0)));
}

void MainMenu::LoadLevel() {
  SoundManager::PlayButtonSound();
  // The stored number is passed to the scene manager as it is, so it is a scene position and not
  // the level number shown on the page.
  const int position = PlayerPrefs::GetInt(kProgression, 2);
  Log::Info("LevelProgression " + std::to_string(position));
  SceneManager::LoadScene(position);
}

// Stores 1 rather than deleting the key, so Start does not put its default of 2 back and LoadLevel
// opens position 1.
void MainMenu::ResertLevelProgression() { PlayerPrefs::SetInt(kProgression, 1); }

void MainMenu::QuitGame() {
  SoundManager::PlayButtonSound();
  Application::Quit();
}

void MainMenu::PP() { Application::OpenURL(privacyPolicyUrl); }

}  // namespace fr
