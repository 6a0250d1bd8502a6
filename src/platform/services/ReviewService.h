#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace fr {

/// How a step of the store's in-app review flow ended (the names are the ones logged).
enum class ReviewErrorCode { NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow };

/// The name of `code` as the logs write it ("NoError", "PlayStoreNotFound", ...).
const char* ReviewErrorName(ReviewErrorCode code);

/// The ticket the store hands out for one review flow; launching the flow uses it up.
struct ReviewInfo {
  uint64_t ticket = 0;  ///< 0: no ticket
};

/// One asynchronous step of the review flow. The service completes it on the main thread
/// (between frames or at once); a routine keeps the operation and waits with
/// `const ReviewOperation* p = op.get(); co_await Until([p] { return p->isDone; });`.
struct ReviewOperation {
  bool isDone = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
  ReviewInfo result;  ///< the ticket, for a successful request
};

/// The store's in-app review service: first a review flow is requested (which yields a ticket),
/// then the flow is launched with that ticket; the store decides whether a review card is
/// really shown and never tells whether the player rated.
///
/// A static service like Haptics: the host installs the platform's implementation with Set()
/// (on Android: the Play in-app review client); until then, and whenever null is installed, a
/// DesktopReviewService stands in. Main thread only.
class ReviewService {
 public:
  virtual ~ReviewService() = default;
  /// Asks the store for a review flow. The operation's result holds the ticket on success.
  virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
  /// Shows the review flow of `info`. Completes when the flow is over (shown or not).
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;

  /// The installed service (a DesktopReviewService when none was installed). Shared, so a
  /// flow in progress keeps the service it started with.
  static std::shared_ptr<ReviewService> Shared();
  static ReviewService& Get() { return *Shared(); }
  /// Installs `service` for every later flow; null installs a fresh DesktopReviewService.
  static void Set(std::shared_ptr<ReviewService> service);
};

}  // namespace fr
