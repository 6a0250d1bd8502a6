#pragma once
// A small first scene for the advertising tests: the ad manager, the configuration loader and
// the ad loaders on one persistent object, a fresh memory preference store, a temporary data
// folder and the desktop ad networks on their defaults.
#include <filesystem>
#include <memory>
#include <random>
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
#include "platform/net/Net.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/AdMobSdk.h"
#include "platform/services/Application.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/services/VantelAds.h"
#include "play/RegisterGameTypes.h"

namespace fr::test {

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("flockrun_ads_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path / "data");
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path data() const { return path / "data"; }
};

struct AdsWorld {
  TempFolder temp;
  std::unique_ptr<Engine> engine;
  AdManager* manager = nullptr;
  XMLLoadHandler* loader = nullptr;
  AllAdsHandler* ads = nullptr;
  FacebookAdHandler* fb = nullptr;

  /// `server`: base address of the configuration server ("" keeps the manager's own
  /// addresses); `withLoader`: add the configuration loader.
  explicit AdsWorld(const std::string& server = "", bool withLoader = true, bool welcomeDone = true) {
    RegisterGameTypes();
    RegisterAdsTypes();
    SceneManager::Reset();
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
    DataFolder::Set(temp.data());
    Net::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    TestAdSystem::ResetBehaviours();
    VantelAds::Reset();
    admob::RewardBasedVideoAd::Instance().Reset();
    Application::ClearOpenedLinks();
    Log::Clear();
    if (welcomeDone) PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    AdManager::OverrideConfigServer(server);
    engine = std::make_unique<Engine>();
    auto root = engine->CreateDetached("AdManager");
    manager = root->AddComponent<AdManager>();
    manager->AllCommonUrl = "http://127.0.0.1:9/ads2018/allcomman.xml";
    if (withLoader) loader = root->AddComponent<XMLLoadHandler>();
    ads = root->AddComponent<AllAdsHandler>();
    fb = root->AddComponent<FacebookAdHandler>();
    auto page = engine->CreateDetached("MenuAdPage");
    page->AddComponent<MenuAdPageHandler>();
    engine->AttachDetached(*root, std::move(page));
    engine->Adopt(std::move(root));
  }
  ~AdsWorld() {
    engine.reset();
    AdManager::OverrideConfigServer("");
    Net::SetReachabilityOverride(std::nullopt);
    admob::RewardBasedVideoAd::Instance().Reset();
    VantelAds::Reset();
    PlayerPrefs::SetBackend(nullptr);
  }
};

}  // namespace fr::test
