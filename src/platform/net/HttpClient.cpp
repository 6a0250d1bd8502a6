/*
 * Starts HTTP requests and returns a shared handle at once. Fetch sets the limits and callback
 * before it queues the request with the engine's NetSystem, which is added on first use. An
 * address with another scheme never reaches that system: it gets an error and, when an engine
 * exists, finishes at frame end.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/net/NetSystem.h"

namespace fr {

namespace {
NetSystem& System() {
  Engine& engine = Engine::Get();
  if (auto* s = engine.GetSystem<NetSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<NetSystem>());
}
bool AllowedScheme(const std::string& url) {
  auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
  return starts("http://") || starts("https://");
}
}  // namespace

FetchLimits& HttpClient::DefaultLimits() {
  static FetchLimits limits;
  return limits;
}

HttpRequestPtr HttpClient::Fetch(const std::string& url, FetchKind kind, std::optional<FetchLimits> limits,
                                 std::function<void(HttpRequest&)> onDone) {
  auto request = std::make_shared<HttpRequest>(url, kind);
  request->limits_ = limits ? *limits : DefaultLimits();
  request->onDone_ = std::move(onDone);
  if (!AllowedScheme(url)) {
    // Refused without touching the transport; published at the next frame like any answer.
    request->error_ = "only http and https addresses are fetched: '" + url + "'";
    auto* engine = Engine::Current();
    if (engine) {
      Engine& e = *engine;
      // The lambda's copy of the pointer keeps the request alive until then, even if the caller
      // drops its own. done_ is set first, so the callback sees a finished request.
      e.AtFrameEnd([request] {
        request->done_ = true;
        if (request->onDone_) {
          auto fn = std::move(request->onDone_);
          fn(*request);
        }
      });
    }
    return request;
  }
  System().Enqueue(request);
  return request;
}

int HttpClient::InFlight() {
  auto* engine = Engine::Current();
  if (!engine) return 0;
  // Only looks the system up, so asking for the count never creates one.
  auto* s = engine->GetSystem<NetSystem>();
  return s ? s->InFlight() : 0;
}

std::string HttpClient::EscapeURL(const std::string& text) {
  if (text.empty()) return text;
  // Percent-encodes by explicit length ("a b" gives "a%20b"); curl allocates the result, hence
  // curl_free.
  char* escaped = curl_easy_escape(nullptr, text.data(), int(text.size()));
  if (!escaped) return std::string();
  std::string out(escaped);
  curl_free(escaped);
  return out;
}

}  // namespace fr
