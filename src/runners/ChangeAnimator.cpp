/*
 * Sets a character model up for the place it appears in. Start hides both hand trails, then either
 * flags the running controller or swaps in the posing one with a random pose, depending on
 * IsUpgradePage. The lock and unlock calls all end in ShowLock, which switches badge and banner in
 * opposite directions.
 */
#include "runners/ChangeAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

namespace fr {

namespace {
void ShowTrail(const Ref<TrailRenderer>& trail, bool on) {
  if (TrailRenderer* t = trail.Get()) t->gameObject().SetActive(on);
}
}  // namespace

void ChangeAnimator::Start() {
  ShowTrail(leftHandTrail, false);
  ShowTrail(rightHandTrail, false);
  currentAnimator = GetComponent<Animator>();
  Animator* a = currentAnimator.Get();
  if (!IsUpgradePage) {
    if (a) a->SetBool("NotMainMenu", true);
    return;
  }
  animationID = Random::Range(1, 5);
  if (a) {
    if (mainMenuAnimator) a->SetController(mainMenuAnimator);
    // Set after the controller swap, so the pose number goes to the controller that is to play it.
    a->SetInteger("AnimationID", animationID);
  }
}

Routine ChangeAnimator::EnableTrails() {
  co_await Seconds(0.1f);
  ShowTrail(leftHandTrail, true);
  ShowTrail(rightHandTrail, true);
}

namespace {
/// The first object named `name` at or below `t`, depth first.
Transform* FindDescendant(Transform& t, std::string_view name) {
  // Each child's whole subtree is searched before its next sibling, so of two matches the one
  // under the earlier child wins.
  for (int i = 0; i < t.childCount(); ++i) {
    Transform* c = t.GetChild(i);
    if (c->gameObject().name == name) return c;
    if (Transform* d = FindDescendant(*c, name)) return d;
  }
  return nullptr;
}
}  // namespace

void ChangeAnimator::ShowLock(bool locked) {
  // The lock look goes on the model's body part, wherever the rig puts it.
  Transform* bodyT = FindDescendant(transform(), "body");
  // Looked up afresh on every call; a model without such a part leaves material null, and badge
  // and banner still switch.
  material = bodyT ? bodyT->gameObject().GetComponent<MeshRenderer>() : nullptr;
  if (Image* l = locker.Get()) l->gameObject().SetActive(locked);
  if (GameObject* b = unlockedBanner.Get()) b->SetActive(!locked);
}

void ChangeAnimator::LockThisCharacter() { ShowLock(true); }
void ChangeAnimator::UnlockThisCharacter() { ShowLock(false); }
void ChangeAnimator::AlreadyUnlocked() { ShowLock(false); }
void ChangeAnimator::GiantIdelFinish() { Log::Info("ChangeAnimator: giant idle finished"); }

}  // namespace fr
