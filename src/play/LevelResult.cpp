/*
 * Turns level outcomes into text and totals. Both Line methods build one row of key=value pairs,
 * and RunSummary::Add folds each result into the counts that its Line later prints.
 */
#include "play/LevelResult.h"

#include <cstdio>
#include <ostream>

namespace fr {

std::string_view OutcomeName(LevelOutcome outcome) {
  switch (outcome) {
    case LevelOutcome::Complete:
      return "complete";
    case LevelOutcome::Fail:
      return "fail";
    case LevelOutcome::Timeout:
      return "timeout";
    // Leaves the switch for the empty word below; the stream operator prints "not played" instead.
    case LevelOutcome::NotPlayed:
      break;
  }
  return "";
}

std::ostream& operator<<(std::ostream& out, LevelOutcome outcome) {
  return out << (outcome == LevelOutcome::NotPlayed ? std::string_view("not played") : OutcomeName(outcome));
}

std::string LevelRunResult::Line() const {
  // snprintf bounds the text to this buffer, cutting off anything longer.
  char seconds_[32];
  std::snprintf(seconds_, sizeof seconds_, "%.2f", seconds);
  return "level=" + std::to_string(level) + " kind=" + kind + " target=" + std::to_string(target) +
         " collected=" + std::to_string(collected) + " result=" + std::string(OutcomeName(outcome)) +
         " stars=" + std::to_string(stars) + " coins=" + std::to_string(coins) + " seconds=" + seconds_;
}

void RunSummary::Add(const LevelRunResult& result) {
  ++levels;
  // Each comparison adds 0 or 1. A NotPlayed result raises only levels, so the three counts can
  // sum to less.
  complete += result.outcome == LevelOutcome::Complete;
  fail += result.outcome == LevelOutcome::Fail;
  timeout += result.outcome == LevelOutcome::Timeout;
  seconds += result.seconds;
}

std::string RunSummary::Line() const {
  char line[160];
  std::snprintf(line, sizeof line, "levels=%d complete=%d fail=%d timeout=%d seconds=%.2f", levels, complete, fail,
                timeout, seconds);
  return line;
}

}  // namespace fr
