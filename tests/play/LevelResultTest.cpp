// The typed results the runners return and both hosts print: each outcome's word in the
// result line, and a run's summary counted from the results (never from printed lines).
#include <gtest/gtest.h>

#include <vector>

#include "play/LevelResult.h"

namespace fr {
namespace {

LevelRunResult Played(int level, LevelOutcome outcome, float seconds) {
  LevelRunResult r;
  r.level = level;
  r.kind = "Normal";
  r.target = 6;
  r.collected = 15;
  r.outcome = outcome;
  r.stars = 1;
  r.seconds = seconds;
  return r;
}

TEST(LevelResult, EachOutcomePrintsItsWordInTheResultLine) {
  struct Case {
    LevelOutcome outcome;
    const char* line;
  };
  const Case cases[] = {
      {LevelOutcome::Complete,
       "level=3 kind=Normal target=6 collected=15 result=complete stars=1 coins=0 seconds=33.80"},
      {LevelOutcome::Fail, "level=3 kind=Normal target=6 collected=15 result=fail stars=1 coins=0 seconds=33.80"},
      {LevelOutcome::Timeout, "level=3 kind=Normal target=6 collected=15 result=timeout stars=1 coins=0 seconds=33.80"},
  };
  for (const Case& c : cases) EXPECT_EQ(Played(3, c.outcome, 33.8f).Line(), c.line) << c.outcome;
}

TEST(LevelResult, SummaryCountsEachOutcomeAndAddsTheGameSeconds) {
  const std::vector<LevelRunResult> run = {Played(1, LevelOutcome::Complete, 26.25f), Played(2, LevelOutcome::Fail, 10),
                                           Played(2, LevelOutcome::Complete, 30),
                                           Played(3, LevelOutcome::Timeout, 300)};
  RunSummary summary;
  EXPECT_EQ(summary.Line(), "levels=0 complete=0 fail=0 timeout=0 seconds=0.00");
  for (const LevelRunResult& r : run) summary.Add(r);
  EXPECT_EQ(summary.Line(), "levels=4 complete=2 fail=1 timeout=1 seconds=366.25");
}

}  // namespace
}  // namespace fr
