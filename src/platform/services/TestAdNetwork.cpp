#include "platform/services/TestAdNetwork.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fr {

namespace {
constexpr int kOverlaySortingOrder = 10000;
std::map<std::pair<std::string, AdKind>, TestAdBehaviour>& Behaviours() {
  static std::map<std::pair<std::string, AdKind>, TestAdBehaviour> all;
  return all;
}
std::vector<TestAdSlot*>& Tracked() {
  // Never destroyed: slots held by static SDK objects untrack themselves at program exit.
  static auto* slots = new std::vector<TestAdSlot*>();
  return *slots;
}
bool isInteractive = false;
TestAdSlot* onScreen = nullptr;

bool IsTracked(TestAdSlot* s) {
  const auto& t = Tracked();
  return std::find(t.begin(), t.end(), s) != t.end();
}

template <class F, class... A> void Fire(const F& fn, A&&... args) {
  if (!fn) return;
  F copy = fn;  // the handler may drop the slot that holds `fn`
  copy(std::forward<A>(args)...);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
TestAdSlot::TestAdSlot(std::string network, AdKind kind, std::string unitId)
    : network_(std::move(network)), kind_(kind), unitId_(std::move(unitId)) {
  TestAdSystem::Track(this);
}

TestAdSlot::~TestAdSlot() {
  DropOverlay();
  TestAdSystem::Untrack(this);
}

void TestAdSlot::Load() {
  TestAdSystem::Track(nullptr);
  if (state_ == State::Loading || state_ == State::Showing) return;
  const TestAdBehaviour& b = TestAdSystem::Behaviour(network_, kind_);
  state_ = State::Loading;
  loadLeft_ = b.latency;
  loadFills_ = b.fill;
  loadMessage_ = b.failMessage;
}

bool TestAdSlot::Show() {
  if (state_ != State::Loaded || onScreen) return false;
  state_ = State::Showing;
  shownFor_ = 0;
  rewarded_ = false;
  shownWith_ = TestAdSystem::Behaviour(network_, kind_);
  onScreen = this;
  BuildOverlay();
  Log::Info("test ad shown: " + network_ + (kind_ == AdKind::Rewarded ? " rewarded video" : " interstitial"));
  Fire(onOpened);
  if (!IsTracked(this) || state_ != State::Showing) return true;
  Fire(onStarted);
  if (!IsTracked(this) || state_ != State::Showing) return true;
  Fire(onImpression);
  return true;
}

bool TestAdSlot::closeControlShown() const {
  if (state_ != State::Showing) return false;
  const float at = kind_ == AdKind::Rewarded ? shownWith_.length : shownWith_.closeDelay;
  return shownFor_ >= at;
}

void TestAdSlot::Close() {
  if (state_ != State::Showing) return;
  state_ = State::Done;
  if (onScreen == this) onScreen = nullptr;
  DropOverlay();
  Log::Info("test ad closed: " + network_ + (rewarded_ ? " (rewarded)" : ""));
  Fire(onClosed, rewarded_);
}

void TestAdSlot::Tick(float dt) {
  if (state_ == State::Loading) {
    loadLeft_ -= dt;
    if (loadLeft_ > 0) return;
    if (loadFills_) {
      state_ = State::Loaded;
      Fire(onLoaded);
    } else {
      state_ = State::Idle;
      Fire(onFailed, loadMessage_);
    }
    return;
  }
  if (state_ != State::Showing) return;
  shownFor_ += dt;
  if (auto* go = overlay_.Get()) {
    if (auto* close = go->transform().Find("Close")) close->gameObject().SetActive(closeControlShown());
    if (auto* count = go->transform().Find("Countdown"))
      if (auto* t = count->gameObject().GetComponent<Text>()) {
        const float at = kind_ == AdKind::Rewarded ? shownWith_.length : shownWith_.closeDelay;
        t->text = closeControlShown() ? "" : std::to_string(int(at - shownFor_ + 0.999f));
      }
  }
  if (kind_ == AdKind::Rewarded && !rewarded_ && shownFor_ >= shownWith_.length) {
    rewarded_ = true;
    Fire(onRewarded);
    if (!IsTracked(this) || state_ != State::Showing) return;
  }
  bool close = false;
  if (shownWith_.closeAfter >= 0) {
    close = shownFor_ >= shownWith_.closeAfter;
  } else if (!TestAdSystem::interactive()) {
    close = closeControlShown();
  } else if (closeControlShown()) {
    // The close control sits in the top-right corner of the screen.
    const Vec2 p = Input::mousePosition();
    const bool tapped = Input::GetMouseButtonDown(0) && p.x > Input::screenWidth() * 0.8f &&
                        p.y > Input::screenHeight() * 0.88f;
    close = tapped || Input::GetKeyDown(Key::Escape);
  }
  if (close) Close();
}

void TestAdSlot::BuildOverlay() {
  Engine* engine = Engine::Current();
  if (!engine) return;
  GameObject* root = engine->CreateObject("TestAd");
  root->DontDestroyOnLoad();
  // A canvas above every page, covered by the panel: the ad is drawn over the game and takes
  // every tap, so the tap on its close control never reaches a button of the page below.
  root->AddComponent<Canvas>()->sortingOrder = kOverlaySortingOrder;
  auto* panel = root->AddComponent<Image>();
  panel->size = Vec2(Canvas::kWidth, Canvas::kHeight);
  panel->color = Color(0, 0, 0, 0.92f);
  GameObject* label = engine->CreateObject("Label", root);
  auto* text = label->AddComponent<Text>();
  text->text = "Test ad: " + network_ + (kind_ == AdKind::Rewarded ? " rewarded video" : " interstitial");
  text->fontSize = 56;
  GameObject* count = engine->CreateObject("Countdown", root);
  count->AddComponent<Text>()->fontSize = 48;
  count->transform().localPosition = Vec3(440, 860, 0);
  GameObject* close = engine->CreateObject("Close", root);
  close->AddComponent<Image>()->sprite = "close";
  close->transform().localPosition = Vec3(440, 860, 0);
  close->SetActive(false);
  overlay_ = Ref<GameObject>(root);
}

void TestAdSlot::DropOverlay() {
  if (onScreen == this) onScreen = nullptr;
  if (auto* go = overlay_.Get()) {
    if (Engine* engine = Engine::Current()) engine->Destroy(go);
  }
  overlay_.Reset();
}

// ---------------------------------------------------------------------------------------------
void TestAdSystem::OnFrameStart() {
  const std::vector<TestAdSlot*> snapshot = Tracked();
  const float dt = Time::unscaledDeltaTime > 0 ? Time::unscaledDeltaTime : 1.0f / 60.0f;
  for (TestAdSlot* s : snapshot)
    if (IsTracked(s)) s->Tick(dt);
}

TestAdBehaviour& TestAdSystem::Behaviour(const std::string& network, AdKind kind) {
  return Behaviours()[{network, kind}];
}

void TestAdSystem::ResetBehaviours() { Behaviours().clear(); }
void TestAdSystem::SetInteractive(bool on) { isInteractive = on; }
bool TestAdSystem::interactive() { return isInteractive; }
TestAdSlot* TestAdSystem::Showing() { return onScreen; }

void TestAdSystem::Track(TestAdSlot* slot) {
  if (slot) Tracked().push_back(slot);
  if (Engine* engine = Engine::Current())
    if (!engine->GetSystem<TestAdSystem>()) engine->AddSystem(std::make_unique<TestAdSystem>());
}

void TestAdSystem::Untrack(TestAdSlot* slot) {
  auto& t = Tracked();
  t.erase(std::remove(t.begin(), t.end(), slot), t.end());
  if (onScreen == slot) onScreen = nullptr;
}

}  // namespace fr
