// The in-app review flow: the handler's routine waits for each step of the review service,
// and the desktop service hands out single-use tickets, fails on demand and opens the store
// page on a successful launch.
#include <gtest/gtest.h>

#include <memory>

#include "menus/ReviewManagerHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include "platform/services/DesktopReviewService.h"
#include "play/RegisterGameTypes.h"

namespace fr {
namespace {

// Installs a desktop service as the current ReviewService and builds a handler on its own object
// for each test. The service is set before the handler is added, and cleared in the destructor
// body, which runs before the engine and the service are destroyed. The handler pointer is
// borrowed from the object that carries it.
class ReviewFlow : public ::testing::Test {
 protected:
  ReviewFlow() {
    RegisterGameTypes();
    // The log and the opened links are static and outlive a test, so lines left by an earlier one
    // could satisfy the checks here.
    Log::Clear();
    Application::ClearOpenedLinks();
    ReviewService::Set(service);
    handler = engine.CreateObject("Review")->AddComponent<ReviewManagerHandler>();
  }
  ~ReviewFlow() override { ReviewService::Set(nullptr); }

  std::shared_ptr<DesktopReviewService> service = std::make_shared<DesktopReviewService>();
  Engine engine;
  ReviewManagerHandler* handler = nullptr;
};

TEST_F(ReviewFlow, WaitsForTheRequestThenLaunchesWithItsTicketAndLogsTheOutcome) {
  // Each step now stays pending until CompletePending, which lets the test look at the state
  // between request and launch.
  service->completeAtOnce = false;
  EXPECT_EQ(ReviewManagerHandler::Instance.Get(), handler);
  // The operation is looked up by its text, so the spelling must match the handler's method name.
  ASSERT_TRUE(handler->CallOperation("OpenReivew"));
  engine.RunFrames(3);
  EXPECT_EQ(service->requestCount(), 1);
  EXPECT_EQ(service->launchCount(), 0) << "still waiting for the request";
  service->CompletePending();
  // Completing a step only marks it done; the routine notices on the next frame and goes on to the
  // launch.
  engine.RunFrames(1);
  EXPECT_EQ(service->launchCount(), 1);
  ASSERT_NE(handler->_playReviewInfo, nullptr) << "the ticket is held while the flow runs";
  EXPECT_NE(handler->_playReviewInfo->ticket, 0u);
  EXPECT_FALSE(Log::Contains("may be success"));
  service->CompletePending();
  engine.RunFrames(1);
  EXPECT_EQ(handler->_playReviewInfo, nullptr) << "dropped after the launch";
  EXPECT_TRUE(Log::Contains("---------- Review launchFlowOperation may be success"));
  EXPECT_EQ(service->shownCount(), 1);
  EXPECT_EQ(Application::OpenedLinks(), std::vector<std::string>{"market://details?id=" + Application::identifier()});
}

TEST_F(ReviewFlow, ErrorsEndTheFlowWithALogLine) {
  struct Case {
    ReviewErrorCode request, launch;
    const char* line;
    // Expected launch calls: 0 when the request fails, 1 when the launch itself is what fails.
    int launches;
  };
  const Case cases[] = {
      {ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError,
       "---------- Review RequestReviewFlow got an error=PlayStoreNotFound", 0},
      {ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::NoError,
       "---------- Review RequestReviewFlow got an error=ErrorRequestingFlow", 0},
      {ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow,
       "---------- Review LaunchReviewFlow got an error=ErrorLaunchingFlow", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new service per row starts its launch count at zero. The same handler must pick it up, so
    // it has to ask for the current service on each run.
    auto fresh = std::make_shared<DesktopReviewService>();
    fresh->requestError = c.request;
    fresh->launchError = c.launch;
    ReviewService::Set(fresh);
    Log::Clear();
    Application::ClearOpenedLinks();
    handler->OpenReivew();
    engine.RunFrames(2);
    EXPECT_TRUE(Log::Contains(c.line));
    EXPECT_FALSE(Log::Contains("may be success"));
    EXPECT_EQ(fresh->launchCount(), c.launches);
    EXPECT_TRUE(Application::OpenedLinks().empty());
    EXPECT_EQ(handler->_playReviewInfo, nullptr);
  }
}

TEST(DesktopReviewService, TicketsWorkOnceAndOnlyFromThisService) {
  DesktopReviewService s;
  // This test has no fixture to clear the static link list, so the successful launch must not add
  // to it.
  s.openStorePage = false;
  auto request = s.RequestReviewFlow();
  ASSERT_TRUE(request->isDone);
  ASSERT_EQ(request->error, ReviewErrorCode::NoError);
  EXPECT_EQ(s.LaunchReviewFlow(request->result)->error, ReviewErrorCode::NoError);
  EXPECT_EQ(s.LaunchReviewFlow(request->result)->error, ReviewErrorCode::ErrorLaunchingFlow) << "used up";
  EXPECT_EQ(s.LaunchReviewFlow(ReviewInfo{})->error, ReviewErrorCode::ErrorLaunchingFlow);
  EXPECT_EQ(s.LaunchReviewFlow(ReviewInfo{12345})->error, ReviewErrorCode::ErrorLaunchingFlow);
  // Four launches were tried, and only the first, with an unused ticket, counts as shown.
  EXPECT_EQ(s.shownCount(), 1);
}

}  // namespace
}  // namespace fr
