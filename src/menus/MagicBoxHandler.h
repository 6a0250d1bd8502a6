#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Animator;
class Button;
class Text;

/// The magic box of the level-complete screen: a chest the player taps three times, each tap
/// spending a third of the chest target (6 stars) for a random bonus, coins (7 in 10: 50 to 250)
/// or stars (3 in 10: 1 to 3). After the third tap it offers three more taps for a rewarded
/// video (+18 stars), live three times per opening, or no thanks, which hands back to the
/// level-complete page. Hidden when created. Reached through `Instance`.
class MagicBoxHandler : public Component {
 public:
  static inline Ref<MagicBoxHandler> Instance;

  /// Taps per set, and coins per coin-bonus step.
  static constexpr int TapsPerSet = 3;
  static constexpr int CoinsPerStep = 50;

  Ref<GameObject> MagicBoxObj;              ///< the page
  Ref<Animator> MagicBoxAnimator;           ///< the chest: "boxmoveup", "boxcapopen", "boxtapeffect", "boxcapclose"
  int RecievedGiftCount = 0;                ///< taps paid since the box was opened or refilled (0..3)
  Ref<GameObject> ClaimBtn;                 ///< three more taps for a video (carries a Button)
  Ref<GameObject> NoThanksBtn;              ///< closes the page
  Ref<Text> StarsCount;                     ///< "12/18"
  Ref<Text> CoinsCountTxt;                  ///< the coin balance
  Ref<GameObject> HelpHandImg;              ///< pointing hand over the box
  Ref<GameObject> G_TapToGetBonus;          ///< the tap hint
  Ref<GameObject> G_GetMoreStars;           ///< the get-more-stars hint
  Ref<Button> MagicBoxClickTriggerButton;   ///< the invisible button over the box (BoxClick)
  std::vector<Ref<GameObject>> BonusTypes;  ///< [0] coin bonus, [1] star bonus; child 0 holds the amount text
  Ref<GameObject> BonusObj;                 ///< the bonus in use
  Ref<GameObject> TreasureParticleEffect;   ///< the chest's glow while open
  Ref<GameObject> StarOutAnimObj;           ///< stars leaving the complete page's bar, shown on open
  Ref<GameObject> StarMinusCountObj;        ///< the stars-spent effect, restarted on each tap
  int BonusCount = 0;                       ///< amount drawn for the current bonus
  int BonusStarCount = 0;
  int GetMoreKeysPossibleCount = 3;      ///< video refills left in this opening
  Ref<GameObject> coinRef, starRef;      ///< templates of the flying coin and star
  Ref<GameObject> destinatioPoint;       ///< where coins fly (the coin counter)
  Ref<GameObject> creationPoint;         ///< where coins and stars appear
  Ref<GameObject> StarDestinationPoint;  ///< where stars fly (the star counter)

  void Awake() override;
  void OnDestroy() override;

  /// Shows the page with a fresh set of taps and three refills.
  void Open();
  /// A tap on the box: opens or shakes it and pays a bonus 0.5 s later.
  void BoxClick();
  /// Three more taps for a rewarded video (whatever its outcome; at once without an ad manager).
  void ClaimBtnClick();
  void NoThanksBtnClick();
  /// Hides the page and hands back to the level-complete page.
  void Close();
  void EnableHelpHandAndTriggerBtn();
  void DisableHelpHandAndTriggerBtn();
  /// After the third tap: the offer of three more taps (dead once the refills are used up).
  void OpenGetMoreKeysPage();
  /// Pays one bonus after `delayTime`, shows it for 2.7 s, then allows the next tap.
  Routine ActivateBonusObj(float delayTime);
  void CollectCoinAnimation();
  void CollectStarAnimation();
  /// After 2 s adds `coins` to the balance.
  Routine AddCoins(int coins);
  /// After 2 s adds `count` stars.
  Routine AddStars(int count);

  /// "12/18": the star count, a slash and the chest target.
  static std::string StarText();

 private:
  void ShowStars();
  void ShowCoins();
  void Refill();
  void FlyPictures(GameObject& ref, GameObject& parent, int count, GameObject& to, bool star);
  Routine ChimeAfter(Ref<GameObject> picture, float seconds);
};

}  // namespace fr
