#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/net/HttpRequest.h"

namespace fr {

/// The engine system behind HttpClient: a few worker threads run the transfers; finished
/// requests are published on the main thread at frame start (done flag, then callback), in the
/// order they finished. Destroying it (with the engine) cancels what is still running and
/// waits for the workers.
class NetSystem : public EngineSystem {
 public:
  /// `workers`: transfers that run side by side (more wait in a queue).
  explicit NetSystem(int workers = 4);
  ~NetSystem() override;

  void OnFrameStart() override;

  void Enqueue(HttpRequestPtr request);
  /// Requests queued or running and not yet published.
  int InFlight() const;
  /// Publishes finished requests now (hosts call it between frames when they idle).
  void Deliver();

 private:
  void WorkerLoop();
  void Perform(HttpRequest& request);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<HttpRequestPtr> queue_;
  std::vector<HttpRequestPtr> finished_;
  int running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace fr
