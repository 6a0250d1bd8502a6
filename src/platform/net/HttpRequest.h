#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace fr {

class CanvasImage;

/// Whole-fetch limit of a video download (up to a few tens of megabytes on a slow network).
inline constexpr float kVideoFetchSeconds = 300;

/// What a fetch brings back: the body as text or bytes, or a decoded picture.
enum class FetchKind { Text, Bytes, Image };

/// Limits every fetch has, as any sound transport does. A fetch that breaks one ends with an
/// error, never by hanging or by filling the memory.
struct FetchLimits {
  float connectTimeout = 10;     ///< seconds to reach the server
  float stallTime = 15;          ///< seconds below `stallBytesPerSecond` before giving up
  long stallBytesPerSecond = 1;  ///< the speed under which the transfer counts as stalled
  /// Whole-fetch limit in seconds: a drip that never falls under the stall speed still ends
  /// here. Every fetch has one; 0 (or anything not a positive number) means kLongestFetch.
  float totalTimeout = 30;
  size_t maxBytes = 4u << 20;  ///< body size cap (4 MB; videos ask for more)

  /// The longest any fetch may run, whatever its limits say.
  /// (Video downloads, tens of megabytes, ask for kVideoFetchSeconds.)
  static constexpr float kLongestFetch = 600;
  /// Pictures with more pixels than this (4096 × 4096) are refused before they are decoded:
  /// a small compressed file can unpack to gigabytes.
  static constexpr long long kMaxImagePixels = 4096LL * 4096LL;
};

/// One fetch in flight or finished. Created by HttpClient; the worker fills it and the main
/// thread publishes it, so `done()` and the results change only between frames (in the net
/// system's frame-start step), where a waiting routine sees them.
class HttpRequest {
 public:
  HttpRequest(std::string url, FetchKind kind) : url_(std::move(url)), kind_(kind) {}

  const std::string& url() const { return url_; }
  FetchKind kind() const { return kind_; }
  /// True once the fetch has ended (success or error), seen on the main thread.
  bool done() const { return done_; }
  /// True when it ended with an HTTP 2xx answer whose body was read (and decoded, for images).
  bool ok() const { return done_ && error_.empty(); }
  /// Why it failed ("" on success): a transport message or "HTTP 500".
  const std::string& error() const { return error_; }
  /// The HTTP status (0 when no answer came).
  long status() const { return status_; }
  /// The body (text or bytes); empty for images.
  const std::string& text() const { return body_; }
  /// The decoded picture (images only), null on failure.
  const std::shared_ptr<CanvasImage>& image() const { return image_; }

 private:
  friend class HttpClient;
  friend class NetSystem;
  std::string url_;
  FetchKind kind_;
  FetchLimits limits_;
  std::function<void(HttpRequest&)> onDone_;
  // Written by the worker before it hands the request back; read on the main thread after.
  std::string body_;
  std::string error_;
  long status_ = 0;
  std::shared_ptr<CanvasImage> image_;
  bool done_ = false;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

}  // namespace fr
