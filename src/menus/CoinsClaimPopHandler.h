#pragma once
#include "ads/AdsEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Text;

/// The coins claim popup: confirms coins just paid for watching, sharing or rating, and offers
/// RewardToWatchAnotherVideo more coins for one more rewarded video. Hidden when created; its
/// close button arrives 2.5 s after it opens. The first one created keeps its root object across
/// scene loads (as the ad manager does) so rewards paid on any page can show it.
class CoinsClaimPopHandler : public Component {
 public:
  static inline Ref<CoinsClaimPopHandler> instance;

  Ref<GameObject> PopUp;  ///< the panel
  Ref<GameObject> CloseBtn;
  Ref<Text> Desc;        ///< the thank-you line
  Ref<Text> RewardDesc;  ///< "Your reward N Coins"
  bool IsOpen = false;

  void Awake() override;
  void OnDestroy() override;
  /// Shows the popup for `Coins` paid for the reason `rewardType`.
  void Open(int Coins, RewardDescType rewardType);
  void Close();
  /// Asks the ad manager for a rewarded video; a rewarded end pays RewardToWatchAnotherVideo
  /// coins (no new popup), shows the toasts and closes the popup. Otherwise nothing changes.
  void WatchVideoClick();

  /// The thank-you line for `type` ("" for Notification and Other); WelcomeGift leaves the
  /// line as it was, given here as null.
  static const char* ThankYouLine(RewardDescType type);
};

}  // namespace fr
