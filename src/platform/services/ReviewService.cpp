/*
 * Holds the one review service the program uses, with a desktop one in place until Set is called,
 * and names the review errors for the logs.
 */
#include "platform/services/ReviewService.h"

#include "platform/services/DesktopReviewService.h"

namespace fr {

namespace {
// Made on first use, so code that runs during static start-up also finds a service.
std::shared_ptr<ReviewService>& Installed() {
  static std::shared_ptr<ReviewService> service = std::make_shared<DesktopReviewService>();
  return service;
}
}  // namespace

const char* ReviewErrorName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::PlayStoreNotFound:
      return "PlayStoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow:
      return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
      return "ErrorLaunchingFlow";
  }
  // Reached only by a value outside the enum.
  return "Unknown";
}

std::shared_ptr<ReviewService> ReviewService::Shared() { return Installed(); }

void ReviewService::Set(std::shared_ptr<ReviewService> service) {
  Installed() = service ? std::move(service) : std::make_shared<DesktopReviewService>();
}

}  // namespace fr
