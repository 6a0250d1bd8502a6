/*
 * Serves two ad placements from test ad slots. Initialize prepares both, IsReady polls one, and
 * Show plays a loaded slot and turns its closing into a ShowResult for the callback. Closing also
 * queues a fresh slot for the same placement at frame end.
 */
#include "platform/services/VantelAds.h"

#include <map>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/TestAdNetwork.h"

namespace fr {

namespace {
constexpr const char* kNetwork = "Vantel";
constexpr const char* kRewardedPlacement = "rewardedVideo";
bool initialized = false;
std::map<std::string, std::unique_ptr<TestAdSlot>>& Placements() {
  static std::map<std::string, std::unique_ptr<TestAdSlot>> p;
  return p;
}

std::string Name(const std::string& placement) {
  return placement.empty() ? std::string(VantelAds::DefaultPlacement) : placement;
}

// Replaces the placement's slot, destroying the old one with its handlers, and starts loading.
void Prepare(const std::string& placement) {
  auto& slot = Placements()[placement];
  const AdKind kind = placement == kRewardedPlacement ? AdKind::Rewarded : AdKind::Interstitial;
  slot = std::make_unique<TestAdSlot>(kNetwork, kind, placement);
  TestAdSlot* raw = slot.get();
  // A placement that found no fill asks again after a while, as the SDK does.
  raw->onFailed = [raw](const std::string& m) { Log::Info("Vantel " + raw->unitId() + " not filled: " + m); };
  raw->Load();
}
}  // namespace

bool VantelAds::IsSupported() { return true; }

void VantelAds::Initialize(const std::string& gameId, bool testMode) {
  Log::Info("Vantel initialised with game " + gameId + (testMode ? " (test mode)" : ""));
  initialized = true;
  for (const char* p : {DefaultPlacement, kRewardedPlacement}) {
    auto it = Placements().find(p);
    if (it == Placements().end() || !(it->second->IsLoaded() || it->second->IsLoading() || it->second->IsShowing()))
      Prepare(p);
  }
}

bool VantelAds::IsInitialized() { return initialized; }

bool VantelAds::IsReady(const std::string& placement) {
  if (!initialized) return false;
  auto it = Placements().find(Name(placement));
  if (it == Placements().end()) return false;
  // A failed load leaves the slot idle, so polling here is what starts the next try; the new slot
  // is still loading, and this call returns false.
  if (!it->second->IsLoaded() && !it->second->IsLoading() && !it->second->IsShowing()) Prepare(Name(placement));
  it = Placements().find(Name(placement));
  return it->second->IsLoaded();
}

void VantelAds::Show(ResultCallback callback) { Show(DefaultPlacement, std::move(callback)); }

void VantelAds::Show(const std::string& placementIn, ResultCallback callback) {
  const std::string placement = Name(placementIn);
  auto it = Placements().find(placement);
  TestAdSlot* slot = it == Placements().end() ? nullptr : it->second.get();
  if (!initialized || !slot || !slot->IsLoaded() || !slot->Show()) {
    // Failed arrives at frame end, not from inside Show.
    if (Engine* e = Engine::Current())
      e->AtFrameEnd([callback] {
        if (callback) callback(ShowResult::Failed);
      });
    return;
  }
  // Set only after Show succeeds, so a refused call can't replace the callback of an ad on screen.
  // The next Prepare waits for frame end because it destroys this slot, whose Close is still
  // running.
  slot->onClosed = [placement, callback, slot](bool rewarded) {
    const float length = TestAdSystem::Behaviour(kNetwork, slot->kind()).length;
    // With the defaults, an unattended interstitial closes at 3 of its 5 seconds and gives
    // Skipped; a rewarded video plays out and gives Finished.
    const bool finished = slot->kind() == AdKind::Rewarded ? rewarded : slot->shownFor() >= length;
    // The next ad of the placement loads at once; the callback may show it later.
    if (Engine* e = Engine::Current()) e->AtFrameEnd([placement] { Prepare(placement); });
    if (callback) callback(finished ? ShowResult::Finished : ShowResult::Skipped);
  };
}

void VantelAds::Reset() {
  // An ad on screen vanishes without its callback being called.
  Placements().clear();
  initialized = false;
}

}  // namespace fr
