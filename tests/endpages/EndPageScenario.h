#pragma once
// The game scene headless, played to its complete or fail page, with the real ad manager (and
// the desktop test ad networks) when a test asks for it. Times are taken from the page's Open.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdManager.h"
#include "ads/AdsWorld.h"
#include "ads/AllAdsHandler.h"
#include "ads/FacebookAdHandler.h"
#include "level/DistanceMeter.h"
#include "menus/MagicBoxHandler.h"
#include "menus/NewSkinUnlockPageHandler.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/net/DataFolder.h"
#include "platform/net/Net.h"
#include "platform/render/CanvasViewport.h"
#include "platform/services/AdMobSdk.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/services/VantelAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/SoundManager.h"
#include "scenarios/GameScenario.h"

namespace fr::test {

class EndPageScenario : public GameScenario {
 protected:
  void TearDown() override {
    GameScenario::TearDown();
    if (ads) {
      AdManager::OverrideConfigServer("");
      Net::SetReachabilityOverride(std::nullopt);
      admob::RewardBasedVideoAd::Instance().Reset();
      VantelAds::Reset();
      TestAdSystem::ResetBehaviours();
    }
  }

  /// The ad manager of the first scene, kept across scene loads, showing rewarded videos from
  /// the AdMob stand-in only: a video `length` s long, closed by the player after `closeAfter` s
  /// (below 0: watched to its end). No interstitials, no menu scene.
  void WithAds(float closeAfter = -1, float length = 1) {
    DataFolder::Set(temp.data());
    Net::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    TestAdSystem::ResetBehaviours();
    VantelAds::Reset();
    admob::RewardBasedVideoAd::Instance().Reset();
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    TestAdBehaviour& video = TestAdSystem::Behaviour("AdMob", AdKind::Rewarded);
    video.closeAfter = closeAfter;
    video.length = length;
    video.latency = 0.2f;
    auto root = engine.CreateDetached("AdManager");
    ads = root->AddComponent<AdManager>();
    ads->AllCommonUrl = "http://127.0.0.1:9/ads2018/allcomman.xml";
    ads->IsMenuLoaded = true;  // the test plays the game scene, not the menu
    ads->AdInPages = {1, 0, 0, 0, 0, 0};
    ads->RotationVideoAdsList = {2};
    root->AddComponent<AllAdsHandler>();
    root->AddComponent<FacebookAdHandler>();
    engine.Adopt(std::move(root));
    engine.RunFrames(1, kFrame);
    ads->RotationVideoAdsList = {2};
    ads->AdIndexAtVideoRAdsList = 0;
  }

  /// Loads `level` from the game's own courses, starts it and finishes it with `stars` and
  /// `coins` picked up and the target met; returns once the complete page has opened. The level
  /// ends as a plain finish whatever its kind (a giant or a race would end it otherwise).
  void Complete(int level, int stars, int coins) {
    Load(level, false);
    Start();
    gm->levelTypeRef = LevelType::Normal;
    gm->CollectedStarsCount = stars;
    gm->CollectedCoinsCount = coins;
    gm->PlayersCollectedCount = gm->CurrentTarget();
    gm->EndGame(Lead());
    RunUntil([&] { return CompleteOpen(); }, 5);
    ASSERT_TRUE(CompleteOpen());
    lc = LevelCompleteHandler::Instance.Get();
  }
  /// Loads `level`, starts it and finishes it short of the target; returns on the fail page.
  void Fail(int level) {
    Load(level, false);
    Start();
    gm->levelTypeRef = LevelType::Normal;
    gm->PlayersCollectedCount = gm->CurrentTarget() - 1;
    gm->EndGame(Lead());
    RunUntil([&] { return FailOpen(); }, 2);
    ASSERT_TRUE(FailOpen());
    lf = LevelFailHandler::Instance.Get();
  }

  /// Runs until `t` seconds after the complete page opened.
  void RunToPage(float t) {
    while (Time::time - lc->OpenedAt < t) engine.Frame(kFrame);
  }

  /// Taps `control` where it is drawn, as a finger would; false (and no tap) when the control
  /// is not the topmost tappable button at its centre.
  bool Tap(GameObject* control) {
    if (!control || !control->activeInHierarchy()) return false;
    Canvas* canvas = control->GetComponentInParent<Canvas>();
    Button* button = control->GetComponent<Button>();
    if (!canvas || !button) return false;
    const CanvasViewport view = CanvasViewport::Fit(Input::screenWidth(), Input::screenHeight());
    const Vec2 p = view.ToScreen(canvas->CentreOf(*control));
    if (canvas->HitTest(view.ToCanvas(p)) != button) return false;
    Pointer().PressPointer(p);
    engine.RunFrames(2, kFrame);
    Pointer().ReleasePointer(p);
    engine.RunFrames(2, kFrame);
    return true;
  }
  bool Tap(const Ref<GameObject>& control) { return Tap(control.Get()); }
  bool Tap(GameObject& control) { return Tap(&control); }

  /// Runs until the scene of level controller `before` has been replaced by a new game scene;
  /// the new level controller (null when no new scene came within `limit` seconds).
  GameManager* RunUntilReloaded(const Ref<GameManager>& before, float limit) {
    RunUntil([&] { return !before && GameManager::Instance; }, limit);
    if (before) return gm = nullptr;
    engine.RunFrames(2, kFrame);  // the new scene starts
    gm = GameManager::Instance.Get();
    return gm;
  }

  static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
  static std::string TextOf(const Ref<Text>& t) { return t ? t->text : "<none>"; }
  static bool SoundPlaying(int slot) {
    SoundManager* s = SoundManager::Instance.Get();
    return s && size_t(slot) < s->audioSource.size() && s->audioSource[size_t(slot)] &&
           s->audioSource[size_t(slot)]->isPlaying();
  }

  TempFolder temp;
  AdManager* ads = nullptr;
  LevelCompleteHandler* lc = nullptr;
  LevelFailHandler* lf = nullptr;
};

}  // namespace fr::test
