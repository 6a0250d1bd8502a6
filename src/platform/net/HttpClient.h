#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/net/HttpRequest.h"

namespace fr {

/// Asynchronous web fetches (libcurl on worker threads). Results reach the main thread at the
/// start of a frame: the request's `done()` turns true and its callback, if any, runs there.
/// A routine waits with
///   auto req = HttpClient::Fetch(url, FetchKind::Text);
///   co_await UntilDone(*req);   // (UntilDone.h; keep `req` alive in the routine)
/// Only http and https addresses are fetched; any other scheme fails at once. The running
/// engine must exist (the net system is added to it on first use). Main thread only.
class HttpClient {
 public:
  /// Starts fetching `url` with `limits` (DefaultLimits() when none); `onDone` runs on the
  /// main thread when it ends.
  static HttpRequestPtr Fetch(const std::string& url, FetchKind kind, std::optional<FetchLimits> limits = std::nullopt,
                              std::function<void(HttpRequest&)> onDone = {});
  /// Limits used when a caller gives none of its own (tests shorten them).
  static FetchLimits& DefaultLimits();
  /// Fetches still running (started and not yet published).
  static int InFlight();
  /// `text` made safe as one parameter of a link: every byte but letters, digits and "-._~"
  /// percent-encoded (a space is "%20", "&" "%26", "#" "%23"), so a level name or a message
  /// cannot end the parameter or the link early.
  static std::string EscapeURL(const std::string& text);
};

}  // namespace fr
