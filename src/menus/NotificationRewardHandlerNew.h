#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Animator;
class Text;

/// The notification reward page: a treasure chest opened from a reward notification; a tap on
/// the claim button pays 1000 coins 2 s after the bonus shows, then Continue closes the page.
/// Hidden when created.
class NotificationRewardHandlerNew : public Component {
 public:
  static inline Ref<NotificationRewardHandlerNew> Instance;

  Ref<Animator> MagicBoxAnimator;  ///< the chest, trigger "boxmoveup"
  Ref<GameObject> ClaimBtn, ContinueBtn;
  Ref<Text> CoinsCountTxt;  ///< the coin balance
  Ref<GameObject> HelpHandImg;
  Ref<GameObject> BonusTypes;  ///< the coin bonus; its amount text is in child 0
  Ref<GameObject> BonusObj;
  Ref<GameObject> TreasureParticleEffect;
  int BonusCount = 0;
  int BonusStarCount = 0;
  Ref<GameObject> coinRef, destinatioPoint, creationPoint;
  bool IsOpen = false;

  void Awake() override;
  void OnDestroy() override;
  void Open();
  void Close();
  void ClaimClick();
  void ContinueBtnClick();
  void EnableHelpHandAndTriggerBtn();
  void DisableHelpHandAndTriggerBtn();
  Routine ActivateBonusObj(float delayTime);
  /// After 2 s adds BonusCount to the coin balance and shows the new balance.
  Routine AddCoins();

 private:
  bool claimed_ = false;
};

}  // namespace fr
