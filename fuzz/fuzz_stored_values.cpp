// The preference store as an older, edited or damaged copy may leave it: random values under
// the game's own keys (and random keys beside them), ints where strings belong and strings
// where ints belong. The game starts on it: the menu scene plays a few frames with its pages,
// the start page's buttons are pressed, then the game scene loads the level the store names
// and plays a few seconds of it. Nothing may crash, whatever the store holds.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "FuzzWorld.h"
#include "menus/ModelIDs.h"
#include "platform/ui/Button.h"
#include "play/LevelRunner.h"
#include "progress/StaticVariables.h"

namespace {

/// Every key the game reads or writes, so most fuzzed entries hit something the game uses.
std::vector<std::string> GameKeys() {
  std::vector<std::string> keys = {"SelectedLevel",
                                   "LastPlayerLevel",
                                   "UnlockedLevel",
                                   "STORECOINS",
                                   "StarsCount",
                                   "StarsPrevCount",
                                   "SelectedPlayer",
                                   "Vibration",
                                   "Sound",
                                   "Music",
                                   "ScocialBtnType",
                                   "LastShownMGIndex",
                                   "MiniGameAdIndex",
                                   "Notificationtimerindex",
                                   "Stopnotification",
                                   "SessionCount",
                                   "IsRated",
                                   "IsFBShared",
                                   "IsGotWelcomeGift",
                                   "FacebookUsed",
                                   "YoutubeUsed",
                                   "TwitterUsed",
                                   "InstagramUsed",
                                   "FBlikeEvent",
                                   "Gold",
                                   "LevelProgression",
                                   "ChoosenCharacter",
                                   "Watchvideoupgradepopup",
                                   "GameVideoFileName_1",
                                   "GameVideoFileName_2",
                                   "MiniGameVideoFileName_1",
                                   "MiniGameVideoFileName_2",
                                   "MenuEvent",
                                   "LevelSelectionEvent",
                                   "UpgradeEvent"};
  for (const char* k : fr::StaticVariables::PlayerUnlock) keys.emplace_back(k);
  for (const char* k : fr::kModelUnlockKeys) keys.emplace_back(k);
  return keys;
}

int SomeInt(FuzzedDataProvider& in) {
  static constexpr int kEdges[] = {INT_MIN, INT_MIN + 1, -65, -18, -2, -1, 0,    1,           2,      3,
                                   4,       17,          18,  64,  65, 66, 1000, INT_MAX - 1, INT_MAX};
  return in.ConsumeBool() ? in.PickValueInArray(kEdges) : in.ConsumeIntegral<int>();
}

std::string SomeString(FuzzedDataProvider& in) {
  static constexpr const char* kForms[] = {"true", "false", "True", "False", "", "1", "-1", "../x", "a.MP4"};
  return in.ConsumeBool() ? std::string(in.PickValueInArray(kForms)) : in.ConsumeRandomLengthString(40);
}

/// Presses every live button under `o` once, as a player tapping round the page would.
void PressAll(fr::GameObject& o, int& budget) {
  if (budget <= 0 || !o.activeInHierarchy()) return;
  if (auto* b = o.GetComponent<fr::Button>(); b && b->interactable) {
    --budget;
    b->Click();
  }
  std::vector<fr::GameObject*> kids;
  for (const auto& c : o.children()) kids.push_back(c.get());
  for (fr::GameObject* c : kids) PressAll(*c, budget);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fr::fuzz::SetUpProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> keys = GameKeys();
  // The input, then bytes drawn from a source seeded by it: even a short input gives every key
  // its own draw, so one run tries a whole store of odd values rather than two or three.
  std::vector<uint8_t> bytes(data, data + size);
  std::seed_seq seed(bytes.begin(), bytes.end());
  std::mt19937 more(seed);
  while (bytes.size() < 4096) bytes.push_back(uint8_t(more()));
  FuzzedDataProvider in(bytes.data(), bytes.size());
  fr::SceneManager::Reset();
  fr::Log::Clear();
  fr::PlayerPrefs::SetBackend(std::make_unique<fr::MemoryPrefsBackend>());
  for (const std::string& key : keys) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 0:
        break;  // absent: the game's default
      case 1:
      case 2:
        fr::PlayerPrefs::SetInt(key, SomeInt(in));
        break;
      default:
        fr::PlayerPrefs::SetString(key, SomeString(in));
        break;
    }
  }
  for (int extra = in.ConsumeIntegralInRange(0, 4); extra > 0; --extra)
    fr::PlayerPrefs::SetInt(in.ConsumeRandomLengthString(16), SomeInt(in));
  const bool pressButtons = in.ConsumeBool();
  {
    fr::Engine engine;
    fr::SceneManager::LoadSceneNow("MenuScene");
    engine.RunFrames(10);
    if (pressButtons) {
      int budget = 12;
      std::vector<fr::GameObject*> roots;
      for (const auto& r : engine.Roots()) roots.push_back(r.get());
      for (fr::GameObject* r : roots) PressAll(*r, budget);
      engine.RunFrames(20);
    }
  }
  {
    fr::Engine engine;
    if (fr::LevelRunner::LoadGameScene(engine).empty()) {
      fr::LevelRunner::DismissTargetAndStart(engine, {});
      engine.RunFrames(60);
    }
  }
  fr::PlayerPrefs::SetBackend(nullptr);
  return 0;
}
