/*
 * Keeps the notification schedule in a JSON file and holds no copy in memory, so each call sees
 * what is on disk. Schedule reads the list, adds an entry with its due time, sorts and writes the
 * whole list back; CancelAll writes an empty one. Separately, the callback data of an opening
 * notification is kept in memory and handed out once.
 */
#include "platform/services/DesktopNotifications.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/net/DataFolder.h"

namespace fr {

namespace {
constexpr const char* kFileName = "notifications.json";

// Indexed by the enum's integer value when writing, and searched to get that value back when
// reading, so both tables must keep the order of their enums in LocalNotifications.h. Names are
// stored rather than numbers, which keeps the file readable.
const char* const kModes[] = {"ExactAndAllowWhileIdle", "Exact", "Inexact"};
const char* const kImportance[] = {"Min", "Low", "Default", "High", "Max"};

nlohmann::json ColorJson(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
// Anything but a four-element array gives a default Color. A non-numeric element throws, which
// Pending catches.
Color ColorFrom(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 4) return {};
  return Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}
// N is deduced from the table, so the search covers its full length. The match is case-sensitive,
// and an unknown name gives the fallback.
template <size_t N>
int IndexOf(const char* const (&names)[N], const std::string& s, int fallback) {
  for (size_t i = 0; i < N; ++i)
    if (s == names[i]) return int(i);
  return fallback;
}

nlohmann::json ToJson(const PendingNotification& p) {
  const LocalNotification& n = p.notification;
  return {{"id", n.id},
          {"due", p.dueUnixSeconds},
          {"delaySeconds", n.delaySeconds},
          {"title", n.title},
          {"message", n.message},
          {"sound", n.sound},
          {"vibrate", n.vibrate},
          {"ticker", n.ticker},
          {"vibrationPattern", n.vibrationPattern},
          {"lights", n.lights},
          {"lightOnMs", n.lightOnMs},
          {"lightOffMs", n.lightOffMs},
          {"lightColor", ColorJson(n.lightColor)},
          {"smallIcon", n.smallIcon},
          {"smallIconColor", ColorJson(n.smallIconColor)},
          {"executeMode", kModes[int(n.executeMode)]},
          {"importance", kImportance[int(n.importance)]},
          {"largeIcon", n.largeIcon},
          {"callbackData", n.callbackData}};
}

// Only "due" and "id" are required: at() throws without them. Other missing keys take defaults, so
// a file with fewer fields still loads, but a present key of the wrong type throws too.
PendingNotification FromJson(const nlohmann::json& j) {
  PendingNotification p;
  LocalNotification& n = p.notification;
  p.dueUnixSeconds = j.at("due").get<int64_t>();
  n.id = j.at("id").get<int>();
  n.delaySeconds = j.value("delaySeconds", int64_t(0));
  n.title = j.value("title", "");
  n.message = j.value("message", "");
  n.sound = j.value("sound", true);
  n.vibrate = j.value("vibrate", true);
  n.ticker = j.value("ticker", "");
  n.vibrationPattern = j.value("vibrationPattern", std::vector<int>{});
  n.lights = j.value("lights", true);
  n.lightOnMs = j.value("lightOnMs", 1000);
  n.lightOffMs = j.value("lightOffMs", 1000);
  // The contains check is required, since operator[] on a const JSON object must not be given a
  // missing key. Without the key, the colour set in LocalNotification stays.
  if (j.contains("lightColor")) n.lightColor = ColorFrom(j["lightColor"]);
  n.smallIcon = j.value("smallIcon", "");
  if (j.contains("smallIconColor")) n.smallIconColor = ColorFrom(j["smallIconColor"]);
  // The fallbacks 2 and 4 are the positions of Inexact and Max, the same defaults
  // LocalNotification has.
  n.executeMode = NotificationExecuteMode(IndexOf(kModes, j.value("executeMode", ""), 2));
  n.importance = NotificationImportance(IndexOf(kImportance, j.value("importance", ""), 4));
  n.largeIcon = j.value("largeIcon", "");
  n.callbackData = j.value("callbackData", "");
  return p;
}

int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}  // namespace

// An empty function falls back to the system clock, so clock_ can be called without a check.
DesktopNotifications::DesktopNotifications(Clock clock) : clock_(clock ? std::move(clock) : Clock(SystemNow)) {}

std::filesystem::path DesktopNotifications::ScheduleFile() { return DataFolder::Path() / kFileName; }

std::vector<PendingNotification> DesktopNotifications::Pending() const {
  std::vector<PendingNotification> out;
  const auto file = ScheduleFile();
  std::error_code ec;
  // A missing file is the normal state before anything is planned, so it is not logged as an
  // error.
  if (!std::filesystem::exists(file, ec)) return out;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  try {
    const nlohmann::json doc = nlohmann::json::parse(text.str());
    // One bad entry makes the whole schedule count as empty, because the exception leaves the loop
    // and the entries read so far are discarded.
    for (const auto& entry : doc.at("notifications")) out.push_back(FromJson(entry));
  } catch (const std::exception& e) {
    Log::Error("notifications: " + file.string() + " is unreadable (" + e.what() + "); taken as empty");
    return {};
  }
  // Sorted again on reading, so the soonest-first promise doesn't depend on the order in the file.
  std::stable_sort(out.begin(), out.end(), [](const PendingNotification& a, const PendingNotification& b) {
    return a.dueUnixSeconds < b.dueUnixSeconds;
  });
  return out;
}

void DesktopNotifications::Write(const std::vector<PendingNotification>& all) const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& p : all) list.push_back(ToJson(p));
  const nlohmann::json doc{{"notifications", list}};
  // A failed write keeps the old schedule and is told once by the data folder.
  DataFolder::WriteFile(kFileName, doc.dump(1) + "\n");
}

void DesktopNotifications::Schedule(const LocalNotification& notification) {
  std::vector<PendingNotification> all = Pending();
  // The due time is fixed now: with the clock at 1766966400 and a delay of 86400 seconds it is
  // 1767052800. Entries are not matched by identifier, so planning the same one twice keeps both.
  all.push_back({notification, clock_() + notification.delaySeconds});
  // Stable, so notifications due in the same second stay in the order they were planned. Adding
  // 200 to 100 and 300 gives 100, 200, 300.
  std::stable_sort(all.begin(), all.end(), [](const PendingNotification& a, const PendingNotification& b) {
    return a.dueUnixSeconds < b.dueUnixSeconds;
  });
  Write(all);
  Log::Info("notification " + std::to_string(notification.id) + " planned in " +
            std::to_string(notification.delaySeconds) + " s (" + notification.callbackData + ")");
}

void DesktopNotifications::CancelAll() {
  std::error_code ec;
  // Without a file there is nothing to cancel, and returning here avoids creating one.
  if (!std::filesystem::exists(ScheduleFile(), ec)) return;
  Write({});
}

std::optional<std::string> DesktopNotifications::TakeOpeningNotification() {
  // Reading and clearing are one step, so a second call returns nothing until
  // SetOpeningNotification is called again.
  return std::exchange(opening_, std::nullopt);
}

// Replaces a value not yet taken. An empty string still counts as an opening notification, unlike
// no value at all.
void DesktopNotifications::SetOpeningNotification(std::string callbackData) { opening_ = std::move(callbackData); }

}  // namespace fr
