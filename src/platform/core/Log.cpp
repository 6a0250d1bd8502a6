/*
 * Keeps log lines in one process-wide list that Write appends to and the queries scan from the
 * start; echo and capacity live beside it and apply from the next write.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <deque>

namespace fr {
namespace {
struct LogState {
  std::vector<LogLine> lines;
  bool echo = false;
  size_t capacity = 20000;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // Dropping the older half in one go avoids shifting the whole list on every write: at 20000
  // lines the next write erases 10000 and leaves 10001.
  if (s.lines.size() >= s.capacity) s.lines.erase(s.lines.begin(), s.lines.begin() + s.lines.size() / 2);
  s.lines.push_back({level, std::string(text)});
  if (s.echo) {
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", int(text.size()), text.data());
  }
}

const std::vector<LogLine>& Log::Lines() { return State().lines; }

bool Log::Contains(std::string_view fragment) { return Count(fragment) > 0; }

int Log::Count(std::string_view fragment) {
  int n = 0;
  for (const LogLine& l : State().lines)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

void Log::Clear() { State().lines.clear(); }
void Log::SetEcho(bool echo) { State().echo = echo; }
bool Log::Echo() { return State().echo; }
void Log::SetCapacity(size_t lines) { State().capacity = lines < 16 ? 16 : lines; }

}  // namespace fr
