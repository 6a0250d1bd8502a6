#pragma once
#include "platform/anim/AnimatorControllerAsset.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Animator;
class Image;
class TrailRenderer;
class MeshRenderer;

/// Sits on every character model: picks the running set or, on menu pages, one of five poses
/// of the posing set; switches the hand trails on shortly after the model is spawned; shows the
/// model's locked or unlocked badge on the character pages.
class ChangeAnimator : public Component {
 public:
  AnimatorControllerAsset mainMenuAnimator;  ///< the posing set
  Ref<Animator> currentAnimator;
  int animationID = 1;
  Ref<Image> locker;
  Ref<TrailRenderer> leftHandTrail, rightHandTrail;
  Ref<MeshRenderer> material;
  int costToUnlock = 0;
  Ref<GameObject> unlockedBanner;
  bool IsUpgradePage = false;

  void Start() override;
  /// Waits 0.1 s, then shows both hand trails.
  Routine EnableTrails();
  void LockThisCharacter();
  void UnlockThisCharacter();
  void AlreadyUnlocked();
  int GetCostToUnlock() const { return costToUnlock; }
  void GiantIdelFinish();

 private:
  void ShowLock(bool locked);
};

}  // namespace fr
