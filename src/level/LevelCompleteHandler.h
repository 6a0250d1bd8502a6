#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Button;
class Image;
class Text;

/// The level-complete page of the game scene. Hidden when created; the level controller calls
/// "Open" by name after the finish. Open runs a fixed sequence on the game clock: the page at
/// 0 s, the stars' bursts at 0.5, 0.8 and 1.4 s, the coin shower at 1.4 s, the chest bar at 2 s,
/// the course coins paid (25 each) at 3.4 s, Next clickable at 3.5 s with a bonus page if one
/// is due (the new-character page on a tenth level, else the magic box at 4.0 s when the chest
/// holds 18 stars). Reached through `Instance`.
class LevelCompleteHandler : public Component {
 public:
  static inline Ref<LevelCompleteHandler> Instance;

  /// Coins paid per coin picked up on the course.
  static constexpr int CoinValue = 25;
  /// Coins a watched video on the page pays.
  static constexpr int VideoCoins = 1000;

  Ref<GameObject> LCObj;                      ///< the page; its Animator plays the entrance
  Ref<Text> StarsCount;                       ///< "12/18": stars gathered toward the chest
  Ref<Image> ChestBoxFillImg;                 ///< the chest bar
  float chestBoxFillAmount = 0;               ///< chest fill after this level, 0..1
  float prevFillAmount = 0;                   ///< chest fill before this level, 0..1
  Ref<GameObject> LCUpgradeSetup;             ///< the character shop block; scale 0 while a bonus page covers it
  std::vector<Ref<GameObject>> stars;         ///< the three star icons
  std::vector<Ref<GameObject>> starsEffects;  ///< one burst per star
  Ref<GameObject> StarInAnimObj;              ///< the star animation shown before the magic box
  Ref<Text> T_LevelNo;                        ///< "LEVEL " and the level number
  Ref<Button> NextBtn;                        ///< not clickable until the sequence is over
  Ref<Text> T_CoinsCount;                     ///< the coin balance
  int RacePosition = 0;                       ///< the lead's rank in a race level (1..3), set before the page opens
  Ref<GameObject> WatchNGetBtn;               ///< the rewarded-video button
  /// The page's other controls (retry, like, play again, the video button): off the page with
  /// Next while a bonus page is up, so none of them takes a tap through the bonus page.
  std::vector<Ref<GameObject>> heldControls;
  Ref<GameObject> coinRef;          ///< template of one flying coin (an Image with an AudioSource)
  Ref<GameObject> destinatioPoint;  ///< where the flying coins go (the balance)
  Ref<GameObject> creationPoint;    ///< where the flying coins appear
  /// How far from `creationPoint` the coins of the shower appear, in the units of the page
  /// (a canvas page wants a few hundred, so the coins burst out before they fly).
  float coinSpread = 0.75f;

  // What the headless runner and the tests read.
  bool IsOpen = false;
  int OpenCount = 0;    ///< how many times Open ran in this scene
  float OpenedAt = -1;  ///< game time of the last Open, seconds

  void Awake() override;
  void OnDestroy() override;

  /// Shows the page, books the level's stars into the chest count and starts the sequence.
  void Open();
  /// The star reveal: bursts at `waitTime`, +0.3 s and +0.9 s for the stars earned, then the
  /// coin shower.
  Routine ActivateStarEffects(float waitTime);
  /// Twenty coins fly from `creationPoint` to `destinatioPoint`; then AddCoins.
  void CollectCoinAnimation();
  /// After 2 s pays the course coins (25 each) into the balance and shows it.
  Routine AddCoins();
  /// Fills the chest bar from the old to the new count over 0.5 s; the bonus check 1.5 s later.
  void CheckNFillChestBox();
  /// Sets the chest bar's fill (the bar's tween calls it).
  void FillStarBar(float currentVal);
  /// Makes Next clickable and opens the new-character page or the magic box when one is due.
  void CheckBonusPagesToDisplay();
  /// True when all eighteen characters are unlocked.
  bool IsAllCharactersUnlocked() const;
  /// Covers the shop block and opens the magic box.
  void ActivateMagicBoxPage();
  /// Shows the star count, chest fill and balance again (after the magic box changed them).
  void ResetStarCount();
  /// While a bonus page is up (or on its way) Next and the `heldControls` are off the page, so
  /// none shares the screen with the bonus page; the bonus page gives them back as it closes:
  /// Next live and pulsing, the others at rest (their entrance has played already).
  void HoldNext(bool held);

  /// Next: the level advance, then the game scene for the new level.
  void NextBtnClick();
  /// Retry: the same level again.
  void RetryBtnClick();
  /// 1000 coins for a watched rewarded video (at once without an ad manager).
  void WatchNGetButtonClick();
  void LikeBtnClick();

 private:
  void ShowBalance();
  void ShowStarCount();
  int CollectedStars() const;
  Routine ChimeAfter(Ref<GameObject> coin, float seconds);
  void LiveNext();
  std::vector<Ref<GameObject>> held_;  // the controls HoldNext took off the page
  bool leaving_ = false;               // Next or Retry pressed: the scene is being replaced
};

}  // namespace fr
