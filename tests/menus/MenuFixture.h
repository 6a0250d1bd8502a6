#pragma once
// The real menu and first scenes, headless: a fresh memory store, a temporary data folder for
// the notification schedule, the desktop notification service on a fixed clock, no network,
// and taps sent through the pointer where the interface draws its controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "ScenePath.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/net/DataFolder.h"
#include "platform/net/Net.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/CanvasViewport.h"
#include "platform/services/AdMobSdk.h"
#include "platform/services/Application.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/services/VantelAds.h"
#include "platform/services/WebViewActivity.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "play/RegisterGameTypes.h"

namespace fr::test {

inline constexpr float kFrame = 1.0f / 60.0f;
/// The fixed "now" of the notification clock, Unix seconds.
inline constexpr int64_t kNow = 1'800'000'000;

struct TempDataFolder {
  std::filesystem::path path;
  TempDataFolder() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("flockrun_menu_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~TempDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

class MenuScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.reset();
    RegisterGameTypes();
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
    DataFolder::Set(data.path);
    now = kNow;
    auto service = std::make_unique<DesktopNotifications>([this] { return now; });
    notifications = service.get();
    LocalNotifications::Set(std::move(service));
    Net::SetReachabilityOverride(NetworkReachability::NotReachable);
    TestAdSystem::ResetBehaviours();
    VantelAds::Reset();
    admob::RewardBasedVideoAd::Instance().Reset();
    Application::ClearOpenedLinks();
    Application::ResetQuit();
    WebViewActivity::ClearCalls();
    Log::Clear();
    Random::InitState(1);
    SceneManager::Reset();
    SceneManager::ClearListeners();
    engine = std::make_unique<Engine>();
    InputSystem::Install(*engine);
  }
  void TearDown() override {
    engine.reset();
    LocalNotifications::Set(nullptr);
    Net::SetReachabilityOverride(std::nullopt);
    admob::RewardBasedVideoAd::Instance().Reset();
    VantelAds::Reset();
    PlayerPrefs::SetBackend(nullptr);
  }

  /// Loads a scene by name and runs its first frame.
  void Load(const std::string& scene) {
    ASSERT_NO_THROW(SceneManager::LoadSceneNow(scene));
    engine->RunFrames(1, kFrame);
  }
  void Run(float seconds) { engine->RunSeconds(seconds, kFrame); }

  /// The object at `path` ("MenuCanvas/MainWindow/PlayBtn"), active or not; null when absent.
  GameObject* Find(const std::string& path) const { return test::FindPath(*engine, path); }
  bool Shown(const std::string& path) const {
    GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }

  /// Taps `path` where it is drawn, as a finger would: down, two frames, up, two frames. False
  /// (and no tap) when the control is not the one a tap there reaches.
  bool Tap(const std::string& path) {
    GameObject* control = Find(path);
    Canvas* canvas = control ? control->GetComponentInParent<Canvas>() : nullptr;
    Button* button = control ? control->GetComponent<Button>() : nullptr;
    if (!canvas || !button || !control->activeInHierarchy()) return false;
    const CanvasViewport view = CanvasViewport::Fit(Input::screenWidth(), Input::screenHeight());
    const Vec2 at = view.ToScreen(canvas->CentreOf(*control));
    if (canvas->HitTest(view.ToCanvas(at)) != button) return false;
    InputInjector& pointer = engine->GetSystem<InputSystem>()->injector();
    pointer.PressPointer(at);
    engine->RunFrames(2, kFrame);
    pointer.ReleasePointer(at);
    engine->RunFrames(2, kFrame);
    return true;
  }

  TempDataFolder data;
  int64_t now = kNow;  ///< the notification service's wall clock
  DesktopNotifications* notifications = nullptr;
  std::unique_ptr<Engine> engine;
};

}  // namespace fr::test
