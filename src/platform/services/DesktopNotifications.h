#pragma once
#include <filesystem>
#include <functional>

#include "platform/services/LocalNotifications.h"

namespace fr {

/// Local notifications on a desktop, which has no notification tray for the game: the schedule
/// is kept in "notifications.json" in the data folder (read on every call, rewritten whole
/// through a temporary file on every change), and a launch option stands in for the tap that
/// opens the game from one (SetOpeningNotification). A missing file is an empty schedule; an
/// unreadable one is logged and taken as empty, and the next change writes a sound one.
///
///   {"notifications": [{"id": 123, "due": 1767052800, "delaySeconds": 86400,
///                       "title": "Flockrun", "message": " Your crowd is waiting!", ...,
///                       "callbackData": "Reward"}]}
class DesktopNotifications final : public LocalNotifications {
 public:
  using Clock = std::function<int64_t()>;  ///< wall-clock Unix seconds

  /// `clock`: where "now" comes from (default: the system clock); tests pass their own.
  explicit DesktopNotifications(Clock clock = {});

  void Schedule(const LocalNotification& notification) override;
  void CancelAll() override;
  std::vector<PendingNotification> Pending() const override;
  std::optional<std::string> TakeOpeningNotification() override;

  /// Makes the next TakeOpeningNotification hand out `callbackData`, as when the player taps a
  /// notification carrying it ("Reward" or "General").
  void SetOpeningNotification(std::string callbackData);

  /// DataFolder::Path() / "notifications.json".
  static std::filesystem::path ScheduleFile();

 private:
  void Write(const std::vector<PendingNotification>& all) const;
  Clock clock_;
  std::optional<std::string> opening_;
};

}  // namespace fr
