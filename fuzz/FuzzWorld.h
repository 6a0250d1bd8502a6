#pragma once
// What every fuzz target shares: quiet logging, no reachable network, a scratch data folder,
// and the game's types registered, so a reader sees the same world it sees in the game.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ads/AdManager.h"
#include "ads/AdsTypes.h"
#include "ads/AllAdsHandler.h"
#include "ads/FacebookAdHandler.h"
#include "ads/MenuAdPageHandler.h"
#include "ads/XMLLoadHandler.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/DataFolder.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Net.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "play/RegisterGameTypes.h"

namespace fr::fuzz {

/// Once per process: every fetch a document starts goes to a proxy on a closed local port, so
/// it fails at once and no address taken from fuzzed input is ever contacted.
inline void SetUpProcess() {
  setenv("ALL_PROXY", "http://127.0.0.1:9", 1);
  setenv("all_proxy", "http://127.0.0.1:9", 1);
  setenv("http_proxy", "http://127.0.0.1:9", 1);
  setenv("https_proxy", "http://127.0.0.1:9", 1);
  unsetenv("NO_PROXY");
  unsetenv("no_proxy");
  HttpClient::DefaultLimits().connectTimeout = 1;
  HttpClient::DefaultLimits().stallTime = 1;
  RegisterGameTypes();
  RegisterAdsTypes();
  Log::SetEcho(false);
  static const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("flockrun_fuzz_" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  DataFolder::Set(data);
  Net::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
}

/// The first scene's advertising object (ad manager, configuration loader, ad loaders and the
/// menu-ad page) on a fresh engine and memory store, as the game builds it at start-up.
struct AdsScene {
  std::unique_ptr<Engine> engine;
  AdManager* manager = nullptr;
  XMLLoadHandler* loader = nullptr;

  AdsScene() {
    SceneManager::Reset();
    Log::Clear();
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    engine = std::make_unique<Engine>();
    auto root = engine->CreateDetached("AdManager");
    manager = root->AddComponent<AdManager>();
    loader = root->AddComponent<XMLLoadHandler>();
    root->AddComponent<AllAdsHandler>();
    root->AddComponent<FacebookAdHandler>();
    auto page = engine->CreateDetached("MenuAdPage");
    page->AddComponent<MenuAdPageHandler>();
    engine->AttachDetached(*root, std::move(page));
    engine->Adopt(std::move(root));
  }
  /// A few frames, so routines the reading started run their first steps and fetches end.
  void Settle() { engine->RunFrames(3); }
};

}  // namespace fr::fuzz
