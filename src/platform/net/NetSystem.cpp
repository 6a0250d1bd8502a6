/*
 * Runs web transfers on a pool of worker threads and hands the results back to the main thread.
 * Enqueue puts a request in the queue, a worker pops it and blocks in Perform, then moves it to
 * the finished list, which Deliver empties at frame start. One mutex guards both lists, the
 * running count and the stop flag; it is released during transfers and callbacks. While a request
 * is with a worker, only that worker writes its results, and the done flag is left to Deliver.
 * Shutdown sets the stop flag and the shared cancel flag, then joins the threads.
 */
#include "platform/net/NetSystem.h"

#include <curl/curl.h>

#include <atomic>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "platform/render/CanvasImage.h"

namespace fr {

namespace {
std::once_flag curlInit;

struct Transfer {
  HttpRequest* request;
  size_t cap;
  bool overCap = false;
  const std::atomic<bool>* cancel;
  std::string* body;
};

// Gathers the body piece by piece. A piece that would pass the cap is refused whole: with a cap of
// 100 and 90 bytes held, 10 more are taken but 11 end the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body->size() + n > t->cap) {
    t->overCap = true;
    return 0;  // ends the transfer with a write error
  }
  t->body->append(data, n);
  return n;
}

// A nonzero return aborts the transfer. libcurl also calls this while no data arrives, so a silent
// server cannot hold up shutdown for its full time limit.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->cancel->load() ? 1 : 0;
}

std::atomic<bool> cancelAll{false};
}  // namespace

NetSystem::NetSystem(int workers) {
  std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  cancelAll = false;
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

NetSystem::~NetSystem() {
  {
    // Set under the mutex so that a worker cannot test the condition, miss the change and then
    // sleep through the wake-up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Must come before the joins, which would otherwise wait for running transfers to end by
  // themselves.
  cancelAll = true;
  wake_.notify_all();
  for (auto& w : workers_) w.join();
  cancelAll = false;
}

void NetSystem::Enqueue(HttpRequestPtr request) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(request));
  }
  wake_.notify_one();
}

int NetSystem::InFlight() const {
  std::lock_guard lock(mutex_);
  return int(queue_.size() + finished_.size()) + running_;
}

void NetSystem::OnFrameStart() { Deliver(); }

void NetSystem::Deliver() {
  std::vector<HttpRequestPtr> ready;
  {
    std::lock_guard lock(mutex_);
    // Taken out in one swap so the callbacks run unlocked; one that starts another fetch goes
    // through Enqueue, which locks the same mutex.
    ready.swap(finished_);
  }
  for (auto& r : ready) {
    r->done_ = true;
    if (r->onDone_) {
      // Moving the callback out frees its captures after the call, even if it holds a handle to
      // its own request.
      auto fn = std::move(r->onDone_);
      fn(*r);
    }
  }
}

void NetSystem::WorkerLoop() {
  for (;;) {
    HttpRequestPtr request;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Stopping wins over a filled queue: requests still waiting are neither run nor published.
      if (stopping_) return;
      request = std::move(queue_.front());
      queue_.pop_front();
      // Counted under the same lock as the pop, so InFlight cannot catch the request between the
      // two.
      ++running_;
    }
    Perform(*request);
    {
      std::lock_guard lock(mutex_);
      --running_;
      finished_.push_back(std::move(request));
    }
  }
}

void NetSystem::Perform(HttpRequest& r) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error_ = "could not start a transfer";
    return;
  }
  std::string body;
  Transfer t{&r, r.limits_.maxBytes, false, &cancelAll, &body};
  char message[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, r.url_.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for timeouts, which does not work with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // Progress calls are off by default; without this OnProgress would not run.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(r.limits_.connectTimeout * 1000));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, r.limits_.stallBytesPerSecond);
  // libcurl takes whole seconds and reads 0 as no limit, so fractions round up: 0.5 becomes 1,
  // while 15 stays 15.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(r.limits_.stallTime + 0.999f));
  float total = r.limits_.totalTimeout;
  // Written as a negated test so that NaN is caught too; a plain 0 would mean no time limit to
  // libcurl.
  if (!(total > 0) || total > FetchLimits::kLongestFetch) total = FetchLimits::kLongestFetch;
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(total * 1000));
  // Refuses early when the server announces the size; OnBody covers bodies of unannounced length.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(r.limits_.maxBytes));
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "flockrun/1");

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  r.status_ = status;
  // Tested before the general failure, since a refused piece also ends with an error code and
  // would be reported as a write error.
  if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    r.error_ = "download larger than " + std::to_string(r.limits_.maxBytes) + " bytes";
    return;
  }
  if (code != CURLE_OK) {
    r.error_ = message[0] ? std::string(message) : std::string(curl_easy_strerror(code));
    return;
  }
  if (status < 200 || status >= 300) {
    r.error_ = "HTTP " + std::to_string(status);
    return;
  }
  if (r.kind_ != FetchKind::Image) {
    r.body_ = std::move(body);
    return;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(body.data());
  const int size = int(body.size());
  int w = 0, h = 0, channels = 0;
  // The header first: the pixel count decides whether the picture is decoded at all.
  if (!stbi_info_from_memory(bytes, size, &w, &h, &channels)) {
    const char* why = stbi_failure_reason();
    r.error_ = std::string("not a picture: ") + (why ? why : "unknown format");
    return;
  }
  // Widened before multiplying, because 65536 x 65536 does not fit in 32 bits.
  if (w <= 0 || h <= 0 || (long long)w * (long long)h > FetchLimits::kMaxImagePixels) {
    r.error_ = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than " +
               std::to_string(FetchLimits::kMaxImagePixels) + " pixels";
    return;
  }
  // One decode at a time across the workers: each may need up to 64 MB of pixels (twice, with
  // the copy), and several pictures arriving together must not add those up.
  static std::mutex decoding;
  std::lock_guard one(decoding);
  unsigned char* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
  if (!pixels) {
    const char* why = stbi_failure_reason();
    r.error_ = std::string("not a picture: ") + (why ? why : "unknown format");
    return;
  }
  // Four channels were requested, so the buffer holds w * h * 4 bytes whatever channel count the
  // file has.
  std::vector<uint8_t> rgba(pixels, pixels + size_t(w) * size_t(h) * 4);
  stbi_image_free(pixels);
  r.image_ = std::make_shared<CanvasImage>(w, h, std::move(rgba));
}

}  // namespace fr
