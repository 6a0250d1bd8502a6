#pragma once
#include "platform/core/Routine.h"
#include "platform/net/HttpRequest.h"

namespace fr {

/// A routine's wait for a fetch: `auto req = HttpClient::Fetch(...); co_await UntilDone(*req);`.
/// The routine keeps `req` (the shared handle) alive while it waits. The wait's test captures a
/// plain pointer on purpose: this compiler destroys some awaiter temporaries of a coroutine
/// twice when the coroutine is torn down mid-wait, which a captured shared handle does not
/// survive.
inline Until UntilDone(const HttpRequest& request) {
  const HttpRequest* r = &request;
  return Until{[r] { return r->done(); }};
}

}  // namespace fr
