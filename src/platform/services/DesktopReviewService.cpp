/*
 * Simulates the two-step review flow: a request yields a ticket, and a launch spends it. Both
 * steps share one path, Complete, which runs at once or later from CompletePending.
 */
#include "platform/services/DesktopReviewService.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/services/Application.h"

namespace fr {

std::shared_ptr<ReviewOperation> DesktopReviewService::RequestReviewFlow() {
  ++requests_;
  Pending p{std::make_shared<ReviewOperation>(), false, {}};
  // The error is copied when the operation starts, so changing requestError later doesn't affect
  // one already pending.
  p.op->error = requestError;
  if (completeAtOnce)
    Complete(p);
  else
    pending_.push_back(p);
  return p.op;
}

std::shared_ptr<ReviewOperation> DesktopReviewService::LaunchReviewFlow(const ReviewInfo& info) {
  ++launches_;
  Pending p{std::make_shared<ReviewOperation>(), true, info};
  p.op->error = launchError;
  if (completeAtOnce)
    Complete(p);
  else
    pending_.push_back(p);
  return p.op;
}

void DesktopReviewService::CompletePending() {
  std::vector<Pending> due;
  // Swapped out first, so completing works on a fixed list and pending_ is already empty.
  due.swap(pending_);
  for (Pending& p : due) Complete(p);
}

void DesktopReviewService::Complete(Pending& p) {
  ReviewOperation& op = *p.op;
  if (!p.launch) {
    if (op.error == ReviewErrorCode::NoError) {
      op.result.ticket = nextTicket_++;
      issued_.push_back(op.result.ticket);
    }
  } else if (op.error == ReviewErrorCode::NoError) {
    // A ticket works once and only when this service handed it out.
    auto it = std::find(issued_.begin(), issued_.end(), p.info.ticket);
    // With ticket 1 issued, the first launch succeeds and a second one with 1 fails. A launch
    // preset to fail never gets here, so its ticket stays usable.
    if (p.info.ticket == 0 || it == issued_.end()) {
      op.error = ReviewErrorCode::ErrorLaunchingFlow;
    } else {
      issued_.erase(it);
      ++shown_;
      Log::Info("review flow shown (desktop: the store page)");
      if (openStorePage) Application::OpenURL("market://details?id=" + Application::identifier());
    }
  }
  // Set last, once the error and ticket are final.
  op.isDone = true;
}

}  // namespace fr
