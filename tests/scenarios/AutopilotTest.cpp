// The autopilot plays through the same input a player gives: on the bomb course it steers the
// lead around the bomb that a hands-off run runs straight into.
#include "GameScenario.h"
#include "play/Autopilot.h"

namespace fr::test {
namespace {

class AutopilotPlay : public GameScenario, public ::testing::WithParamInterface<int> {};

TEST_P(AutopilotPlay, SteersAroundTheBombThatAHandsOffRunHits) {
  const int setting = GetParam();  // 0 hands off, 1 the autopilot, 2 its weak setting
  Load(12, true);                  // a bomb on the middle line 10 units ahead of the lead
  if (setting > 0) engine.GetSystem<InputSystem>()->AddSource(std::make_unique<Autopilot>(setting == 2));
  Start();
  PlayerScript* lead = Lead();
  RunUntil([&] { return lead->PlayerDied || lead->transform().position().z > 15; }, 10);
  const bool survived = !lead->PlayerDied;
  EXPECT_EQ(survived, setting == 1) << "setting " << setting;
}

INSTANTIATE_TEST_SUITE_P(Settings, AutopilotPlay, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace fr::test
