#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

namespace fr {

/// How a level played by a runner ended.
enum class LevelOutcome {
  NotPlayed,  ///< the level could not be played (LevelRunResult::error says why)
  Complete,   ///< the complete page opened
  Fail,       ///< the fail page opened
  Timeout,    ///< neither opened within the time limit
};

/// The word the result lines use: "complete", "fail", "timeout" ("" for NotPlayed).
std::string_view OutcomeName(LevelOutcome outcome);
std::ostream& operator<<(std::ostream& out, LevelOutcome outcome);

/// How one level ended, as the runners return it and the hosts print it.
struct LevelRunResult {
  int level = 0;
  std::string kind;  ///< "Normal", "Race", ...
  int target = 0;
  int collected = 0;
  LevelOutcome outcome = LevelOutcome::NotPlayed;
  int stars = 0;
  int coins = 0;
  float seconds = 0;  ///< game time from the start press to the page opening
  std::string error;  ///< set when the level could not be played at all

  /// "level=3 kind=Normal target=12 collected=14 result=complete stars=2 coins=7 seconds=31.40"
  std::string Line() const;
};

/// The count of a run of levels, added up from their results; both hosts print it.
struct RunSummary {
  int levels = 0;
  int complete = 0, fail = 0, timeout = 0;
  float seconds = 0;  ///< game time of all levels, start press to page

  void Add(const LevelRunResult& result);
  /// "levels=2 complete=1 fail=1 timeout=0 seconds=61.20"
  std::string Line() const;
};

}  // namespace fr
