#pragma once
// The prompt tests' world: the ad manager of the first scene (on its defaults, never opening
// the menu scene) with the web-view bridge beside it, a fresh memory store, the network up,
// the coin payments recorded, and the prompt prefabs of content/resources/UI placed by name.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdsWorld.h"
#include "ads/WebViewController.h"
#include "menus/RatePopHandler.h"
#include "platform/content/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/services/Application.h"
#include "platform/services/DesktopReviewService.h"
#include "platform/services/WebViewActivity.h"
#include "platform/ui/Button.h"

namespace fr::test {

struct Payment {
  int coins;
  RewardDescType desc;
};

class PromptWorld : public ::testing::Test {
 protected:
  PromptWorld() : world(std::make_unique<AdsWorld>("", false)) {
    manager = world->manager;
    manager->IsMenuLoaded = true;             // stay in this scene
    manager->AdInPages = {1, 0, 0, 0, 0, 0};  // no interstitials between the prompts
    manager->ShareUrl = "https://play.example/flockrun";
    web = manager->gameObject().AddComponent<WebViewController>();
    input = &InputSystem::Install(*world->engine).injector();
    AdManager::coinReward = [this](int coins, RewardDescType desc, RewardType) { paid.push_back({coins, desc}); };
    review = std::make_shared<DesktopReviewService>();
    ReviewService::Set(review);
    WebViewActivity::ClearCalls();
    Application::ResetQuit();
    RatePopHandler::RateSuccessCallBack.Clear();
    Time::timeScale = 1;
    world->engine->RunFrames(1);
  }
  ~PromptWorld() override {
    world.reset();
    AdManager::coinReward = nullptr;
    ReviewService::Set(nullptr);
    Application::ResetQuit();
    Time::timeScale = 1;
  }

  Engine& engine() { return *world->engine; }
  /// Runs `s` seconds of 1/60 s frames (by frame count, so also while the game is paused).
  void Seconds(float s) { engine().RunFrames(int(std::lround(s * 60))); }
  /// A copy of the prefab UI/<name> in the scene, started.
  GameObject* Place(const std::string& name) {
    GameObject* tmpl = Resources::Load("UI/" + name);
    EXPECT_NE(tmpl, nullptr) << name;
    if (!tmpl) return nullptr;
    GameObject* copy = engine().Instantiate(*tmpl);
    engine().RunFrames(1);
    return copy;
  }
  static GameObject& At(GameObject* root, const std::string& path) {
    Transform* t = root->transform().Find(path);
    if (!t) throw std::runtime_error("no object " + path);
    return t->gameObject();
  }
  static void Click(GameObject* root, const std::string& path) { At(root, path).GetComponent<Button>()->Click(); }
  void PressBack() {
    input->PressKey(Key::Escape);
    engine().RunFrames(1);
    input->ReleaseKey(Key::Escape);
    engine().RunFrames(1);
  }
  /// A tap on the canvas at canvas point `p` (headless, the screen is the 1080 × 1920 canvas).
  void Tap(Vec2 p) {
    input->PressPointer(p);
    engine().RunFrames(1);
    input->ReleasePointer(p);
    engine().RunFrames(1);
  }
  static bool Called(const std::string& call) {
    for (const std::string& c : WebViewActivity::Calls())
      if (c == call) return true;
    return false;
  }

  std::unique_ptr<AdsWorld> world;
  AdManager* manager = nullptr;
  WebViewController* web = nullptr;
  InputInjector* input = nullptr;
  std::shared_ptr<DesktopReviewService> review;
  std::vector<Payment> paid;
};

}  // namespace fr::test
