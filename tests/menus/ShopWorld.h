#pragma once
// The character shop as the game has it: the real ShopBlock and WatchVideoUpgradePopup
// prefabs from content, copied under an interface canvas next to a level controller that
// holds the eighteen character models (switched off, so no level is built).
#include <gtest/gtest.h>

#include <string>

#include "level/GameManager.h"
#include "menus/UpgradeBtnsController.h"
#include "menus/UpgradeController.h"
#include "menus/Watchvideoupgradescript.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "progress/SoundManager.h"

namespace fr::test {

/// A sound manager whose slots 19 (unlocked by video) and 20 (bought) hold their clips.
inline SoundManager* AddShopSounds(Engine& engine) {
  auto root = engine.CreateDetached("SoundManager");
  auto* sm = root->AddComponent<SoundManager>();
  for (int i = 0; i < SoundManager::kSlotCount; ++i) {
    auto slot = engine.CreateDetached("Slot" + std::to_string(i));
    auto* a = slot->AddComponent<AudioSource>();
    a->clip = i == 19 ? "unlock" : i == 20 ? "buy" : "";
    sm->audioSource.emplace_back(a);
    engine.AttachDetached(*root, std::move(slot));
  }
  engine.Adopt(std::move(root));
  return sm;
}

/// True while sound slot `index` of the scene's sound manager plays.
inline bool SlotPlays(int index) {
  SoundManager* sm = SoundManager::Instance.Get();
  return sm && sm->audioSource[size_t(index)] && sm->audioSource[size_t(index)]->isPlaying();
}

/// Builds the shop in `engine`: a switched-off GameManager with the character models, a
/// canvas, the ShopBlock prefab under it; runs one frame so the shop starts.
inline UpgradeController* BuildShop(Engine& engine, bool withModels = true) {
  auto gmObj = engine.CreateDetached("GameManager");
  auto* gm = gmObj->AddComponent<GameManager>();
  gm->SetEnabled(false);
  if (withModels)
    for (int i = 0; i < 18; ++i)
      gm->availableModels.emplace_back(Resources::Load("Characters/Character_" + std::to_string(i)));
  engine.Adopt(std::move(gmObj));
  GameObject* canvas = engine.CreateObject("LCCanvas");
  canvas->AddComponent<Canvas>();
  GameObject* shop = engine.Instantiate(Resources::LoadOrThrow("UI/ShopBlock"), canvas);
  shop->transform().localPosition = Vec3(0, -300, 0);
  engine.RunFrames(1);
  return shop->GetComponent<UpgradeController>();
}

/// What a card shows: "selected", "select", "buy", "video" or "lock" (with the lock also up
/// for "buy" and "video"); "?" for any other mix.
inline std::string CardState(const UpgradeBtnsController& c) {
  auto on = [](const Ref<GameObject>& o) { return o && o->activeSelf(); };
  const bool lock = on(c.LockImg), sel = on(c.SelectedTxtObj), select = on(c.SelectBtn), buy = on(c.BuyBtn),
             video = on(c.WatchToGetBtn);
  const int shown = sel + select + buy + video;
  if (shown == 0) return lock ? "lock" : "?";
  if (shown > 1) return "?";
  if (sel) return lock ? "?" : "selected";
  if (select) return lock ? "?" : "select";
  if (buy) return lock ? "buy" : "?";
  return lock ? "video" : "?";
}

/// Taps a control of the shop as a player does (its bound operation and argument).
inline void Tap(const Ref<GameObject>& control) {
  ASSERT_TRUE(control);
  auto* b = control->GetComponent<Button>();
  ASSERT_NE(b, nullptr) << control->Path();
  b->Click();
}

}  // namespace fr::test
