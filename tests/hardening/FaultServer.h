#pragma once
// A real HTTP server on an ephemeral port of 127.0.0.1 that answers badly on purpose: it may
// hold an answer until the test lets it go, stop half-way through a body, drip a body that
// never ends, answer 500, or send far more than any client should take.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace fr::test {

class FaultServer {
 public:
  enum class Fault {
    None,  ///< the whole body
    Hold,  ///< nothing until Release() (or the server stops)
    Cut,   ///< announces the whole body, sends `cutAt` bytes of it, then closes the connection
    Drip,  ///< announces the whole body and sends one byte of it every `dripEvery` ms, for ever
  };
  struct Answer {
    int status = 200;
    std::string body;
    std::string type = "text/xml";
    Fault fault = Fault::None;
    size_t cutAt = 0;
    int dripEvery = 100;
  };

  FaultServer() {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FaultServer() {
    stopping_ = true;
    Release();
    server_.stop();
    thread_.join();
  }
  FaultServer(const FaultServer&) = delete;
  FaultServer& operator=(const FaultServer&) = delete;

  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  void Set(const std::string& path, Answer a) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(a);
  }
  /// Lets every held answer go.
  void Release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    wake_.notify_all();
  }
  /// Requests that arrived, and those that got an answer (held ones count once let go).
  int received() const { return received_; }
  int answered() const { return answered_; }

 private:
  void Serve(const httplib::Request& req, httplib::Response& res) {
    ++received_;
    Answer a;
    {
      std::unique_lock lock(mutex_);
      auto it = answers_.find(req.path);
      if (it == answers_.end()) {
        res.status = 404;
        ++answered_;
        return;
      }
      a = it->second;
      if (a.fault == Fault::Hold) wake_.wait(lock, [this] { return released_; });
    }
    ++answered_;
    res.status = a.status;
    if (a.fault == Fault::Drip) {
      // Fast enough never to count as stalled, too slow ever to finish.
      const int every = a.dripEvery;
      res.set_content_provider(size_t(1) << 20, a.type, [this, every](size_t, size_t, httplib::DataSink& sink) {
        if (stopping_) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(every));
        return sink.write("x", 1);
      });
      return;
    }
    if (a.fault != Fault::Cut) {
      res.set_content(a.body, a.type);
      return;
    }
    const std::string body = a.body;
    const size_t cutAt = a.cutAt;
    res.set_content_provider(body.size(), a.type, [body, cutAt](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset >= cutAt) return false;  // the connection drops with the rest unsent
      sink.write(body.data() + offset, cutAt - offset);
      return true;
    });
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool released_ = false;
  std::atomic<bool> stopping_{false};
  std::atomic<int> received_{0}, answered_{0};
  std::map<std::string, Answer> answers_;
};

}  // namespace fr::test
