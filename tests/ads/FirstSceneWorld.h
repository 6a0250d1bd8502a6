#pragma once
// The real first scene, loaded from content: the ad manager with its canvas (menu-ad page,
// video page, splash, loading overlay), the configuration loader (whose fetches fail at once
// against a closed local port) and the ad loaders; a fresh memory preference store, a
// temporary data folder, a renderer whose canvas drawing the tests read back, and the input
// system for taps.
#include <memory>

#include "AdsWorld.h"
#include "ScenePath.h"
#include "platform/content/Resources.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/render/CanvasImage.h"
#include "platform/render/Renderer.h"
#include "platform/services/WebViewActivity.h"
#include "platform/ui/Toast.h"

namespace fr::test {

inline std::shared_ptr<CanvasImage> SolidPicture(uint8_t shade, int w = 4, int h = 4) {
  return std::make_shared<CanvasImage>(w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4, shade));
}

/// A fresh player before the first scene loads: the game's types, an empty in-memory store (the
/// welcome gift taken when `welcomeDone`), downloads into `temp`, and the given network.
inline void FreshPlayerOn(const TempFolder& temp, bool welcomeDone = true,
                          NetworkReachability network = NetworkReachability::ReachableViaLocalAreaNetwork) {
  RegisterGameTypes();
  SceneManager::Reset();
  PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  if (welcomeDone) PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  DataFolder::Set(temp.data());
  Net::SetReachabilityOverride(network);
}

struct FirstSceneWorld {
  TempFolder temp;
  std::unique_ptr<Engine> engine;
  AdManager* manager = nullptr;
  InputSystem* input = nullptr;
  std::vector<CanvasCommand> painted;  ///< the last frame's canvas drawing

  /// `stayInFirstScene`: the menu is taken as already requested, so the first scene (and the
  /// pieces a test places in it) stays.
  explicit FirstSceneWorld(bool stayInFirstScene = true, bool welcomeDone = true,
                           NetworkReachability network = NetworkReachability::ReachableViaLocalAreaNetwork) {
    FreshPlayerOn(temp, welcomeDone, network);
    TestAdSystem::ResetBehaviours();
    TestAdSystem::SetInteractive(false);
    VantelAds::Reset();
    admob::RewardBasedVideoAd::Instance().Reset();
    Application::ClearOpenedLinks();
    Application::ResetQuit();
    WebViewActivity::ClearCalls();
    Toast::Hide();
    Log::Clear();
    AdManager::OverrideConfigServer("http://127.0.0.1:9/");  // refused at once
    engine = std::make_unique<Engine>();
    input = &InputSystem::Install(*engine);
    Renderer::Install(*engine).AddCanvasPass([this](CanvasPainter& p) { painted = p.commands(); }, 5000);
    SceneManager::LoadSceneNow("FirstScene");
    manager = AdManager::instance.Get();
    if (stayInFirstScene && manager) manager->IsMenuLoaded = true;
    engine->RunFrames(2);
  }
  ~FirstSceneWorld() {
    engine.reset();
    AdManager::OverrideConfigServer("");
    Net::SetReachabilityOverride(std::nullopt);
    TestAdSystem::SetInteractive(false);
    admob::RewardBasedVideoAd::Instance().Reset();
    VantelAds::Reset();
    Toast::Hide();
    Application::ResetQuit();
    PlayerPrefs::SetBackend(nullptr);
  }

  /// The object at `path` ("AdManager/Canvas/MenuAdPage"), shown or hidden.
  GameObject* Find(const std::string& path) const { return test::FindPath(*engine, path); }
  /// A copy of the prefab `path` ("Ads/MoreGamesStrip") on the first scene's canvas.
  GameObject* Place(const char* path) {
    return engine->Instantiate(Resources::LoadOrThrow(path), Find("AdManager/Canvas"));
  }
  /// True when the last frame drew `picture`.
  bool Drawn(const CanvasImage* picture) const {
    for (const auto& c : painted)
      if (c.kind == CanvasCommand::Kind::Image && c.image.get() == picture) return true;
    return false;
  }
  bool DrawnText(const std::string& text) const {
    for (const auto& c : painted)
      if (c.kind == CanvasCommand::Kind::Text && c.text == text) return true;
    return false;
  }
  /// A tap (down, then up) at canvas point `p`; the headless screen is the canvas.
  void Tap(Vec2 p) {
    input->injector().PressPointer(p);
    engine->RunFrames(1);
    input->injector().ReleasePointer(p);
    engine->RunFrames(2);
  }
  int Opened(const std::string& link) const {
    return int(std::count(Application::OpenedLinks().begin(), Application::OpenedLinks().end(), link));
  }
};

}  // namespace fr::test
