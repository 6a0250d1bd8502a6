#include "menus/ReviewManagerHandler.h"

#include "platform/core/Log.h"

namespace fr {

void ReviewManagerHandler::Awake() { Instance = this; }

void ReviewManagerHandler::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void ReviewManagerHandler::OpenReivew() { StartCoroutine(OpenReviewPage()); }

Routine ReviewManagerHandler::OpenReviewPage() {
  _reviewManager = ReviewService::Shared();
  const std::shared_ptr<ReviewService> service = _reviewManager;
  const std::shared_ptr<ReviewOperation> request = service->RequestReviewFlow();
  // The waits capture plain pointers (the locals keep the operations alive): this compiler
  // may destroy an awaiter's captures twice, which a captured shared handle does not survive.
  const ReviewOperation* requestOp = request.get();
  co_await Until([requestOp] { return requestOp->isDone; });
  if (request->error != ReviewErrorCode::NoError) {
    Log::Error(std::string("---------- Review RequestReviewFlow got an error=") + ReviewErrorName(request->error));
    co_return;
  }
  _playReviewInfo = std::make_unique<ReviewInfo>(request->result);
  const std::shared_ptr<ReviewOperation> launch = service->LaunchReviewFlow(*_playReviewInfo);
  const ReviewOperation* launchOp = launch.get();
  co_await Until([launchOp] { return launchOp->isDone; });
  _playReviewInfo.reset();
  if (launch->error != ReviewErrorCode::NoError) {
    Log::Error(std::string("---------- Review LaunchReviewFlow got an error=") + ReviewErrorName(launch->error));
    co_return;
  }
  Log::Info("---------- Review launchFlowOperation may be success");
}

}  // namespace fr
