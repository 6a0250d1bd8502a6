#pragma once
#include <vector>

#include "menus/RateSuccessEvent.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace fr {

/// The rate prompt: a row of stars; four or five lead to the store page (RateBtn), fewer to a
/// thank-you button. Rating or thanking is remembered for good in "IsRated". Sits on the
/// prompt's root object and hides it when created; with the ad manager's in-app review switch
/// on, Open hands over to the store's review flow (ReviewManagerHandler) instead.
class RatePopHandler : public Component {
 public:
  /// The scene's rate prompt (the last one created).
  static inline Ref<RatePopHandler> instance;
  /// Called when the player rates or thanks; rate buttons subscribe while they are on.
  static inline RateSuccessEvent RateSuccessCallBack;

  Ref<GameObject> PopUp;                   ///< the panel that slides in
  std::vector<Ref<GameObject>> FillStars;  ///< filled star pictures, index 0 = first star
  Ref<GameObject> RateBtn;
  Ref<GameObject> ThankYouBtn;
  Ref<Text> Desc;

  void Awake() override;
  void OnDestroy() override;

  /// Shows the prompt with no star chosen, or starts the in-app review flow when the ad
  /// manager's IsAppReviewOn is 1.
  void Open();
  /// Tells the ad manager the prompt is done (it resumes whoever waited) and hides it.
  void Close();
  /// `StarCount` stars chosen (1..5): lights the stars below it and offers rating from 4 on.
  void StarClick(int StarCount);
  /// Stores "IsRated", reports success and closes; no coins.
  void ThankYouClick();
  /// Stores "IsRated", opens the store page, has the ad manager pay RateCoins after 2 s,
  /// reports success and closes.
  void RateClick();

 private:
  void ReportSuccess();
};

}  // namespace fr
