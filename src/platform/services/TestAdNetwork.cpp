#include "platform/services/TestAdNetwork.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/CanvasViewport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fr {

namespace {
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
// Null when no ad shows. Close, DropOverlay and Untrack clear it, so it can't outlive its slot.
TestAdSlot* onScreen = nullptr;

// Compares addresses only, so it may be given a slot that was already destroyed.
bool IsTracked(TestAdSlot* s) {
  const auto& t = Tracked();
  return std::find(t.begin(), t.end(), s) != t.end();
}

template <class F, class... A>
void Fire(const F& fn, A&&... args) {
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
  // A slot destroyed while showing takes its ad off the screen without firing onClosed.
  DropOverlay();
  TestAdSystem::Untrack(this);
}

void TestAdSlot::Load() {
  // Null registers nothing: this only adds the system in case the slot was built before an engine
  // was running.
  TestAdSystem::Track(nullptr);
  // A repeated call can't restart a running load or disturb a shown ad; a Loaded or Done slot
  // starts over.
  if (state_ == State::Loading || state_ == State::Showing) return;
  const TestAdBehaviour& b = TestAdSystem::Behaviour(network_, kind_);
  state_ = State::Loading;
  // Copied here, so changing the behaviour afterwards doesn't alter this load. A latency of 0
  // still reports on the next Tick, not from inside Load.
  loadLeft_ = b.latency;
  loadFills_ = b.fill;
  loadMessage_ = b.failMessage;
}

bool TestAdSlot::Show() {
  if (state_ != State::Loaded || onScreen) return false;
  state_ = State::Showing;
  shownFor_ = 0;
  rewarded_ = false;
  // A copy, so the timings stay fixed while the ad is up even if the behaviours are edited or
  // reset.
  shownWith_ = TestAdSystem::Behaviour(network_, kind_);
  onScreen = this;
  BuildOverlay();
  Log::Info("test ad shown: " + network_ + (kind_ == AdKind::Rewarded ? " rewarded video" : " interstitial"));
  Fire(onOpened);
  // The handler may have closed or destroyed the slot. The result stays true, since the ad did
  // open, but the later events are dropped. IsTracked comes first because state_ can't be read on
  // a destroyed slot.
  if (!IsTracked(this) || state_ != State::Showing) return true;
  Fire(onStarted);
  if (!IsTracked(this) || state_ != State::Showing) return true;
  Fire(onImpression);
  return true;
}

bool TestAdSlot::closeControlShown() const { return state_ == State::Showing && shownFor_ >= shownWith_.closeDelay; }

GameObject* TestAdSlot::overlay() const { return overlay_.Get(); }

CanvasRect TestAdSlot::CloseControlRect() { return {kCanvasWidth - 155, kCanvasHeight - 155, 110, 110}; }

std::string TestAdSlot::DisplayName(const std::string& network) {
  if (network == "Vantel") return "Vantel Ads";
  if (network == "AudienceNetwork") return "Audience Network";
  return network;
}

void TestAdSlot::Close() {
  if (state_ != State::Showing) return;
  // State and onScreen are settled before onClosed fires, so its handler can already show another
  // ad.
  state_ = State::Done;
  if (onScreen == this) onScreen = nullptr;
  DropOverlay();
  Log::Info("test ad closed: " + network_ + (rewarded_ ? " (rewarded)" : ""));
  Fire(onClosed, rewarded_);
}

bool TestAdSlot::AutoCloseDue() const {
  // A set closeAfter wins over the close control and the interactive mode. With closeAfter 2 and
  // length 5, a rewarded video closes at 2 seconds unrewarded.
  if (shownWith_.closeAfter >= 0) return shownFor_ >= shownWith_.closeAfter;
  if (TestAdSystem::interactive()) return false;
  // Nobody is there to tap: an interstitial goes when it may, a rewarded video when watched.
  return closeControlShown() && (kind_ == AdKind::Interstitial || rewarded_);
}

bool TestAdSlot::PlayerClosed() const {
  // Escape, like a tap, counts only once the close control shows.
  if (!TestAdSystem::interactive() || !closeControlShown()) return false;
  if (Input::GetKeyDown(Key::Escape)) return true;
  if (!Input::GetMouseButtonDown(0)) return false;
  const CanvasViewport view = CanvasViewport::Fit(Input::screenWidth(), Input::screenHeight());
  const Vec2 p = view.ToCanvas(Input::mousePosition());
  CanvasRect area = CloseControlRect();
  area = {area.x - 30, area.y - 30, area.width + 60, area.height + 60};  // a finger-sized target
  return area.Contains(p);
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
  // Runs before the close check, so a video that ends and closes in the same tick is closed as
  // rewarded. The flag makes the event fire once per showing.
  if (kind_ == AdKind::Rewarded && !rewarded_ && shownFor_ >= shownWith_.length) {
    rewarded_ = true;
    Fire(onRewarded);
    if (!IsTracked(this) || state_ != State::Showing) return;
  }
  UpdateOverlay();
  if (AutoCloseDue() || PlayerClosed()) Close();
}

namespace {
GameObject* Part(Engine& engine, GameObject* parent, const char* name, Vec3 at) {
  GameObject* o = engine.CreateObject(name, parent);
  o->transform().localPosition = at;
  return o;
}
Text* Label(Engine& engine, GameObject* parent, const char* name, Vec3 at, const std::string& text, int size,
            bool bold = false) {
  auto* t = Part(engine, parent, name, at)->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = bold;
  t->size = {1000, float(size) * 1.6f};
  return t;
}
}  // namespace

// Puts the ad's objects under one root, the only one DropOverlay has to destroy. UpdateOverlay
// finds Close, Countdown, ProgressFill and RewardState by name, so the names must match in both
// methods. With no engine the ad counts as showing, without a picture.
void TestAdSlot::BuildOverlay() {
  Engine* engine = Engine::Current();
  if (!engine) return;
  GameObject* root = engine->CreateObject("TestAd");
  root->DontDestroyOnLoad();
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* panel = root->AddComponent<Image>();
  panel->size = {kCanvasWidth, kCanvasHeight};
  panel->color = Color(0.07f, 0.08f, 0.12f, 0.97f);
  const bool rewarded = kind_ == AdKind::Rewarded;

  GameObject* badge = Part(*engine, root, "Badge", {0, 560, 0});
  auto* plate = badge->AddComponent<Image>();
  plate->sprite = "button";
  plate->size = {520, 120};
  plate->color = Color(0.95f, 0.55f, 0.1f, 1);
  Label(*engine, badge, "Title", {0, 0, 0}, "TEST AD", 68, true);
  Label(*engine, root, "Network", {0, 330, 0}, DisplayName(network_), 84, true);
  Label(*engine, root, "Kind", {0, 200, 0}, rewarded ? "Rewarded video" : "Interstitial", 56);
  auto* art = Part(*engine, root, "Art", {0, -120, 0})->AddComponent<Image>();
  art->sprite = rewarded ? "play" : "star";
  art->size = {320, 320};
  art->color = Color(0.35f, 0.75f, 1, 1);
  if (rewarded) {
    auto* bar = Part(*engine, root, "Progress", {0, -480, 0})->AddComponent<Image>();
    bar->size = {800, 36};
    bar->color = Color(0.3f, 0.3f, 0.35f, 1);
    auto* fill = Part(*engine, root, "ProgressFill", {0, -480, 0})->AddComponent<Image>();
    fill->size = {800, 36};
    fill->color = Color(0.3f, 0.85f, 0.35f, 1);
    fill->fillAmount = 0;
    Label(*engine, root, "RewardState", {0, -570, 0}, "", 44);
  }
  Label(*engine, root, "Countdown", {440, 860, 0}, "", 48, true);
  GameObject* close = Part(*engine, root, "Close", {440, 860, 0});
  auto* x = close->AddComponent<Image>();
  x->sprite = "close";
  x->size = {CloseControlRect().width, CloseControlRect().height};
  close->SetActive(false);
  overlay_ = Ref<GameObject>(root);
  // Needs overlay_ set; fills in the empty labels at once instead of at the next Tick.
  UpdateOverlay();
}

void TestAdSlot::UpdateOverlay() {
  GameObject* go = overlay_.Get();
  if (!go) return;
  auto child = [go](const char* name) -> GameObject* {
    Transform* t = go->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
  };
  const bool closable = closeControlShown();
  if (GameObject* close = child("Close")) close->SetActive(closable);
  // Adding 0.999 before the cut to int rounds up: with closeDelay 3 at 1.5 seconds, 2.499 gives 2.
  if (GameObject* count = child("Countdown"))
    if (auto* t = count->GetComponent<Text>())
      t->text = closable ? "" : std::to_string(int(shownWith_.closeDelay - shownFor_ + 0.999f));
  if (kind_ != AdKind::Rewarded) return;
  // Keeps the division below valid when length is 0.
  const float length = std::max(shownWith_.length, 0.001f);
  if (GameObject* fill = child("ProgressFill"))
    if (auto* img = fill->GetComponent<Image>()) img->fillAmount = std::min(1.0f, shownFor_ / length);
  if (GameObject* state = child("RewardState"))
    if (auto* t = state->GetComponent<Text>())
      t->text = rewarded_ ? "Reward earned" : "Reward in " + std::to_string(int(length - shownFor_ + 0.999f)) + " s";
}

// Shared by Close and the destructor. With no current engine, only the reference is released.
void TestAdSlot::DropOverlay() {
  if (onScreen == this) onScreen = nullptr;
  if (auto* go = overlay_.Get()) {
    if (Engine* engine = Engine::Current()) engine->Destroy(go);
  }
  overlay_.Reset();
}

// ---------------------------------------------------------------------------------------------
void TestAdSystem::OnFrameStart() {
  // Handlers may create or drop slots during the loop, which would break iteration over the live
  // list. A slot dropped on the way is skipped, and a new one gets its first Tick next frame.
  const std::vector<TestAdSlot*> snapshot = Tracked();
  // A frame with no measured time counts as 1/60 second, so loads and ads still advance.
  const float dt = Time::unscaledDeltaTime > 0 ? Time::unscaledDeltaTime : 1.0f / 60.0f;
  for (TestAdSlot* s : snapshot)
    if (IsTracked(s)) s->Tick(dt);
}

TestAdBehaviour& TestAdSystem::Behaviour(const std::string& network, AdKind kind) {
  return Behaviours()[{network, kind}];
}

// References handed out by Behaviour end here and must not be kept across this call.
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
