/*
 * Runs a popup that offers a rewarded video and rotates through its variants. Open shows the
 * variant in Popuptype, hides the late buttons, restarts their timer and stores the following
 * variant for next time. LateUpdate then counts until those buttons are due and springs them in.
 * Closing, by button or after a rewarded video, goes through Closebuttonfunction, which notifies
 * the ad manager.
 */
#include "menus/Watchvideoupgradescript.h"

#include "ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tween.h"

namespace fr {

void Watchvideoupgradescript::Awake() {
  Obj = this;
  Popuptype = PlayerPrefs::GetInt(kVariantKey, 0);
  // The saved turn may no longer fit the list: a stored 3 with two variants falls back to 0.
  if (Popuptype < 0 || Popuptype >= int(Rewardpopuptypes.size())) Popuptype = 0;
  for (auto& v : Rewardpopuptypes)
    if (GameObject* g = v.Get()) g->SetActive(false);
  gameObject().SetActive(false);
}

void Watchvideoupgradescript::OnDestroy() {
  if (Obj.Get() == this) Obj.Reset();
}

void Watchvideoupgradescript::OnEnable() { Popupopened = true; }
void Watchvideoupgradescript::OnDisable() { Popupopened = false; }

void Watchvideoupgradescript::EnableWatchvideoupgradepopup() { Open(0); }

bool Watchvideoupgradescript::Open(int) {
  gameObject().SetActive(true);
  for (auto& v : Rewardpopuptypes)
    if (GameObject* g = v.Get()) g->SetActive(false);
  const int count = int(Rewardpopuptypes.size());
  if (Popuptype >= 0 && Popuptype < count)
    if (GameObject* shown = Rewardpopuptypes[size_t(Popuptype)].Get()) {
      shown->SetActive(true);
      Tween::MoveFrom(*shown, TweenAxes{.y = 1000.0f}, TweenArgs{.time = 0.4f, .ease = Ease::spring, .isLocal = true});
    }
  for (auto& b : Allclaimsbuttons)
    if (GameObject* g = b.Get()) {
      // Hidden again at each opening, with the scale reset in case an earlier spring left it part
      // way.
      g->SetActive(false);
      g->transform().localScale = Vec3(1);
    }
  // The late buttons come 3 s after this opening, whatever an earlier one had counted.
  timervalue = 0;
  // Advances after showing, so three variants run 0, 1, 2, 0. The count test avoids a modulo by
  // zero.
  Popuptype = count > 0 ? (Popuptype + 1) % count : 0;
  PlayerPrefs::SetInt(kVariantKey, Popuptype);
  if (AdManager* ads = AdManager::instance.Get()) ads->Sessionpopupopened = true;
  return true;
}

void Watchvideoupgradescript::LateUpdate() {
  // The count stands still while this flag is set, so that time does not bring the buttons closer.
  if (AdManager* ads = AdManager::instance.Get(); ads && ads->IsMenuadloaded) return;
  timervalue += Time::deltaTime;
  if (timervalue < kLateButtonsAfter) return;
  for (auto& b : Allclaimsbuttons) {
    GameObject* g = b.Get();
    if (!g || g->activeSelf()) continue;
    g->SetActive(true);
    Tween::Stop(*g);
    // Full size must be set before ScaleFrom, since the spring grows from zero to the scale the
    // button has now.
    g->transform().localScale = Vec3(1);
    Tween::ScaleFrom(*g, TweenAxes{.x = 0.0f, .y = 0.0f}, TweenArgs{.time = 0.4f, .delay = 0, .ease = Ease::spring});
  }
  timervalue = 0;
}

void Watchvideoupgradescript::Closebuttonfunction() {
  gameObject().SetActive(false);
  if (AdManager* ads = AdManager::instance.Get()) ads->UpgradeUnlockPopupCheckDone();
}

void Watchvideoupgradescript::WatchvideoUpgradebuttonfunction() {
  AdManager* ads = AdManager::instance.Get();
  if (!ads) return;
  // Captures a Ref instead of a bare pointer, because the popup may be gone when the video ends.
  ads->ShowRewardVideoWithCallback([popup = Ref<Watchvideoupgradescript>(this)](bool rewarded) {
    if (Watchvideoupgradescript* p = popup.Get(); p && rewarded) p->Closebuttonfunction();
  });
}

}  // namespace fr
