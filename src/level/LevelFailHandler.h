#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Text;

/// The level-fail page of the game scene. Hidden when created; the level controller calls
/// "Open" by name after a lost level. Offers a retry, a skip to the next level for a rewarded
/// video and 1000 coins for a rewarded video; it pays no stars and no course coins. Reached
/// through `Instance`.
class LevelFailHandler : public Component {
 public:
  static inline Ref<LevelFailHandler> Instance;

  /// Coins a watched video on the page pays.
  static constexpr int VideoCoins = 1000;
  /// Seconds the skip notice shows before the next level loads.
  static constexpr float SkipNoticeSeconds = 2;

  Ref<GameObject> LFObj;         ///< the page
  Ref<GameObject> WatchNGetBtn;  ///< the rewarded-video button for coins
  Ref<Text> T_CoinsCount;        ///< the coin balance
  Ref<GameObject> CoinsObj;      ///< the balance panel
  Ref<GameObject> SkipLevelPop;  ///< the notice shown while a skipped level hands over

  // What the headless runner and the tests read.
  bool IsOpen = false;
  int OpenCount = 0;    ///< how many times Open ran in this scene
  float OpenedAt = -1;  ///< game time of the last Open, seconds

  void Awake() override;
  void OnDestroy() override;

  /// Shows the page; its two panels grow in 1 s and 1.3 s later.
  void Open();
  /// The same level again.
  void RetryBtnClick();
  /// With the ad manager: a rewarded video, then (whatever its outcome) the level advance,
  /// the notice and the game scene 2 s later. Without it: the notice and the same level again.
  void SkipBtnClick();
  /// Loads the game scene (for the selected level).
  void LoadNextLevel();
  /// 1000 coins for a watched rewarded video (at once without an ad manager).
  void WatchNGetButtonClick();
  void LikeBtnClick();

 private:
  void ShowBalance();
  void HandOver();
  bool leaving_ = false;  // a retry or a skip is under way: the scene is being replaced
};

}  // namespace fr
