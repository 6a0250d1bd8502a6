// The headless input-file reader: any text parses to events or to one "line N: ..." error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const fr::InputScriptResult r = fr::InputScript::Parse(text);
  // A failed parse names its line; a good one keeps its events in time order.
  if (!r.ok() && r.error.rfind("line ", 0) != 0) std::abort();
  for (size_t i = 1; r.ok() && i < r.events.size(); ++i)
    if (r.events[i].time < r.events[i - 1].time) std::abort();
  return 0;
}
