#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/services/ReviewService.h"

namespace fr {

/// Runs the store's in-app review flow in place of the rate prompt: requests a flow, then
/// launches it with the ticket it got. Errors end the flow with a log line; the flow neither
/// stores "IsRated" nor pays coins. Must sit on an object that stays switched on (the flow is
/// a routine of this component).
class ReviewManagerHandler : public Component {
 public:
  /// The scene's review handler (the last one created).
  static inline Ref<ReviewManagerHandler> Instance;

  std::shared_ptr<ReviewService> _reviewManager;  ///< the review service client of the running flow
  std::unique_ptr<ReviewInfo> _playReviewInfo;    ///< the ticket, while the flow holds one

  void Awake() override;
  void OnDestroy() override;

  /// Starts the review flow (OpenReviewPage).
  void OpenReivew();
  /// The flow: request, wait, launch with the ticket, wait, log the outcome.
  Routine OpenReviewPage();
};

}  // namespace fr
