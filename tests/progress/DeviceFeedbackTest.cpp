// Vibration follows the saved switch; haptic clicks do not.
#include "ProgressFixture.h"
#include "progress/DeviceFeedback.h"
#include "progress/StaticVariables.h"

namespace fr {
namespace {

using test::ProgressTest;
using DeviceFeedbackTest = ProgressTest;

// Only a stored 1 or an absent key lets the phone vibrate; 2 counts as off, so the switch is not a
// plain nonzero test.
TEST_F(DeviceFeedbackTest, VibrationOnlyWhileTheSwitchHoldsOne) {
  struct Case {
    const char* what;
    int stored;  // -100: key absent
    bool vibrates;
  };
  for (const Case c :
       {Case{"fresh install", -100, true}, Case{"on", 1, true}, Case{"off", 0, false}, Case{"odd value", 2, false}}) {
    SCOPED_TRACE(c.what);
    auto haptics = std::make_unique<LogHaptics>();
    // Set() takes ownership, so the raw pointer is kept to read the counters; new haptics for each
    // case start them at 0.
    LogHaptics* h = haptics.get();
    Haptics::Set(std::move(haptics));
    PlayerPrefs::DeleteAll();
    if (c.stored != -100) PlayerPrefs::SetInt("Vibration", c.stored);
    Log::Clear();

    EXPECT_EQ(DeviceFeedback::Vibrate(), c.vibrates);
    DeviceFeedback::HapticTick();
    EXPECT_EQ(h->vibrateCount(), c.vibrates ? 1 : 0);
    EXPECT_EQ(h->tickCount(), 1);
    EXPECT_EQ(Log::Count("haptics: vibrate"), c.vibrates ? 1 : 0);
    EXPECT_EQ(Log::Count("haptics: tick"), 1);
  }
}

TEST_F(DeviceFeedbackTest, WithoutInstalledHapticsRequestsStillLand) {
  Haptics::Set(nullptr);
  // The pointer cast is asserted first because the reference cast below would throw on another
  // type. Vibrate() gets through since the fixture's empty store has no switch saved.
  ASSERT_NE(dynamic_cast<LogHaptics*>(&Haptics::Get()), nullptr);
  DeviceFeedback::Vibrate();
  EXPECT_EQ(dynamic_cast<LogHaptics&>(Haptics::Get()).vibrateCount(), 1);
}

}  // namespace
}  // namespace fr
