#pragma once
#include <memory>
#include <vector>

#include "platform/services/ReviewService.h"

namespace fr {

/// The in-app review flow of desktops and headless runs, which have no store app. A request
/// hands out a fresh ticket; a launch with a ticket it handed out (each usable once) opens the
/// game's store page "market://details?id=" + the app identifier through Application::OpenURL
/// (which checks the scheme, and on desktop only records the link unless the system opener is
/// on). Either step can be told to fail with an error, as a device without the store would, and
/// can be held pending until CompletePending(), so callers that wait for it can be checked.
class DesktopReviewService final : public ReviewService {
 public:
  std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

  /// The error the next requests end with (NoError: they succeed).
  ReviewErrorCode requestError = ReviewErrorCode::NoError;
  /// The error the next launches end with (NoError: the store page opens).
  ReviewErrorCode launchError = ReviewErrorCode::NoError;
  /// False: operations stay pending until CompletePending() (true: they complete at once).
  bool completeAtOnce = true;
  /// Open the store page on a successful launch.
  bool openStorePage = true;

  /// Completes every pending operation, oldest first.
  void CompletePending();
  /// Operations started but not completed.
  int pendingCount() const { return int(pending_.size()); }
  int requestCount() const { return requests_; }
  int launchCount() const { return launches_; }
  /// Successful launches (the store page was opened).
  int shownCount() const { return shown_; }

 private:
  struct Pending {
    std::shared_ptr<ReviewOperation> op;
    bool launch = false;
    ReviewInfo info;
  };
  void Complete(Pending& p);

  std::vector<Pending> pending_;
  std::vector<uint64_t> issued_;  // tickets handed out and not yet used
  uint64_t nextTicket_ = 1;
  int requests_ = 0, launches_ = 0, shown_ = 0;
};

}  // namespace fr
