// The desktop notification service: its schedule file in the data folder and the launch data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/core/Log.h"
#include "platform/net/DataFolder.h"
#include "platform/services/DesktopNotifications.h"

namespace fr::test {
namespace {

// Each test gets its own folder under the temp directory and a clock that moves only when the test
// changes it. A schedule written by one service object can therefore be read by another and
// compared with exact due times.
class DesktopNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Two random numbers in the name keep test runs going on at the same time out of each other's
    // folder.
    folder =
        std::filesystem::temp_directory_path() / ("flockrun_notify_" + std::to_string(rd()) + std::to_string(rd()));
    DataFolder::Set(folder / "data");
    // The log outlives a single test; an old line would satisfy the search for "unreadable"
    // further down.
    Log::Clear();
  }
  void TearDown() override {
    std::error_code ec;
    // With the error code overload a failed delete is reported in ec instead of thrown, so a
    // leftover folder does not fail the test.
    std::filesystem::remove_all(folder, ec);
  }
  static LocalNotification Note(int id, int64_t delay, const std::string& data) {
    LocalNotification n;
    n.id = id;
    n.delaySeconds = delay;
    n.message = " text " + std::to_string(id);
    n.callbackData = data;
    return n;
  }
  // Reads the disk directly, past the service. A missing or malformed file makes the parse throw,
  // which fails the calling test.
  nlohmann::json ReadFile() const {
    std::ifstream in(DesktopNotifications::ScheduleFile());
    return nlohmann::json::parse(in);
  }

  std::filesystem::path folder;
  int64_t now = 1'000'000;
  // Captures the fixture and reads now at each call, so changing now also moves time for a service
  // that already exists.
  DesktopNotifications::Clock clock = [this] { return now; };
};

TEST_F(DesktopNotificationsTest, TheScheduleIsAFileThatANewServiceReadsSoonestFirst) {
  {
    // The inner scope destroys this service before the second one is built, so the plans can reach
    // it only through the file.
    DesktopNotifications service(clock);
    EXPECT_TRUE(service.Pending().empty());  // no file yet: nothing planned
    service.Schedule(Note(7, 7200, "General"));
    // The later call falls due first: 1,000,060 + 3600 = 1,003,660 comes before 1,000,000 + 7200 =
    // 1,007,200. Reading back in the order of scheduling would fail below.
    now += 60;
    service.Schedule(Note(3, 3600, "Reward"));
  }
  ASSERT_TRUE(std::filesystem::exists(folder / "data" / "notifications.json"));
  EXPECT_EQ(ReadFile()["notifications"].size(), 2u);
  DesktopNotifications again(clock);
  const auto pending = again.Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].notification.id, 3);
  EXPECT_EQ(pending[0].dueUnixSeconds, 1'000'060 + 3600);
  EXPECT_EQ(pending[0].notification.callbackData, "Reward");
  EXPECT_EQ(pending[1].notification.id, 7);
  EXPECT_EQ(pending[1].dueUnixSeconds, 1'000'000 + 7200);
  again.CancelAll();
  EXPECT_TRUE(again.Pending().empty());
  // Cancelling must also reach the disk, or the next service would bring the old plans back.
  EXPECT_TRUE(ReadFile()["notifications"].empty());
}

TEST_F(DesktopNotificationsTest, EveryFieldSurvivesTheFile) {
  LocalNotification n = Note(2147483646, 86400, "Reward");
  n.title = "Flockrun";
  n.sound = false;
  n.vibrate = false;
  n.ticker = "Ticker";
  n.vibrationPattern = {500, 250, 500};
  n.lights = false;
  n.lightOnMs = 300;
  n.lightOffMs = 700;
  n.lightColor = Color{1, 0, 0, 1};
  n.smallIcon = LocalNotifications::kMessageIcon;
  n.smallIconColor = Color{0, 0.5f, 0, 1};
  n.executeMode = NotificationExecuteMode::Exact;
  n.importance = NotificationImportance::High;
  n.largeIcon = "app_icon";
  // The writing service is a temporary that is gone at the end of this statement; the next line
  // reads through a new one.
  DesktopNotifications(clock).Schedule(n);
  const auto pending = DesktopNotifications(clock).Pending();
  ASSERT_EQ(pending.size(), 1u);
  const LocalNotification& r = pending[0].notification;
  EXPECT_EQ(r.id, n.id);
  EXPECT_EQ(r.delaySeconds, n.delaySeconds);
  EXPECT_EQ(r.title, n.title);
  EXPECT_EQ(r.message, n.message);
  EXPECT_EQ(r.sound, n.sound);
  EXPECT_EQ(r.vibrate, n.vibrate);
  EXPECT_EQ(r.ticker, n.ticker);
  EXPECT_EQ(r.vibrationPattern, n.vibrationPattern);
  EXPECT_EQ(r.lights, n.lights);
  EXPECT_EQ(r.lightOnMs, n.lightOnMs);
  EXPECT_EQ(r.lightOffMs, n.lightOffMs);
  EXPECT_EQ(r.lightColor, n.lightColor);
  EXPECT_EQ(r.smallIcon, n.smallIcon);
  EXPECT_EQ(r.smallIconColor, n.smallIconColor);
  EXPECT_EQ(r.executeMode, n.executeMode);
  EXPECT_EQ(r.importance, n.importance);
  EXPECT_EQ(r.largeIcon, n.largeIcon);
  EXPECT_EQ(r.callbackData, n.callbackData);
}

TEST_F(DesktopNotificationsTest, AnUnreadableFileIsTakenAsEmptyAndReplacedByASoundOne) {
  // Three kinds of damage: text that is not JSON, an entry whose id is a string, and an array
  // where an object is expected.
  for (const char* broken : {"{not json", "{\"notifications\": [{\"id\": \"x\"}]}", "[1, 2]"}) {
    SCOPED_TRACE(broken);
    std::filesystem::create_directories(folder / "data");
    // The temporary stream closes at the end of the statement, so the broken text is on disk
    // before the service looks. Opening it also truncates what the previous round saved.
    std::ofstream(DesktopNotifications::ScheduleFile()) << broken;
    DesktopNotifications service(clock);
    EXPECT_TRUE(service.Pending().empty());
    EXPECT_TRUE(Log::Contains("unreadable"));
    service.Schedule(Note(1, 60, "General"));
    EXPECT_EQ(ReadFile()["notifications"].size(), 1u);
    EXPECT_EQ(service.Pending().size(), 1u);
    // No ".part" file may stay beside the schedule once saving is done.
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "notifications.json.part"));
  }
}

TEST_F(DesktopNotificationsTest, TheOpeningNotificationIsHandedOutOnce) {
  DesktopNotifications service(clock);
  EXPECT_EQ(service.TakeOpeningNotification(), std::nullopt);
  service.SetOpeningNotification("Reward");
  EXPECT_EQ(service.TakeOpeningNotification(), std::optional<std::string>("Reward"));
  // Taking the value clears it, so a second reader in the same launch gets nothing.
  EXPECT_EQ(service.TakeOpeningNotification(), std::nullopt);
}

}  // namespace
}  // namespace fr::test
