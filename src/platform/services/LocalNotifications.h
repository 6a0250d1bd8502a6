#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace fr {

/// How exactly the system may time a notification.
enum class NotificationExecuteMode { ExactAndAllowWhileIdle, Exact, Inexact };
/// How strongly a notification interrupts (Android's channel importance).
enum class NotificationImportance { Min, Low, Default, High, Max };

/// One local notification as the game asks the system for it.
struct LocalNotification {
  int id = 0;                ///< identifier, 0..2147483646
  int64_t delaySeconds = 0;  ///< seconds from scheduling until it shows
  std::string title;         ///< heading (the product name)
  std::string message;       ///< body text
  bool sound = true, vibrate = true;
  std::string ticker;                 ///< accessibility ticker text
  std::vector<int> vibrationPattern;  ///< milliseconds, off/on alternating
  bool lights = true;
  int lightOnMs = 1000, lightOffMs = 1000;
  Color lightColor{1, 0, 0, 1};
  std::string smallIcon;  ///< the service's icon name
  Color smallIconColor{0, 0.5f, 0, 1};
  NotificationExecuteMode executeMode = NotificationExecuteMode::Inexact;
  NotificationImportance importance = NotificationImportance::Max;
  std::string largeIcon;
  std::string callbackData;  ///< handed back to the game when a tap on it opens the app
};

/// A notification waiting to be shown, with the wall-clock time it is due.
struct PendingNotification {
  LocalNotification notification;
  int64_t dueUnixSeconds = 0;
};

/// The system's local-notification service: notifications planned for later, shown even while
/// the game is closed, and the data of the one whose tap opened the app.
///
/// A static service: the host installs the platform's implementation with Set() (on Android the
/// notification manager and the launch intent); until then a DesktopNotifications keeping its
/// schedule in the data folder stands in. Main thread only.
class LocalNotifications {
 public:
  /// The small icon every notification uses.
  static constexpr const char* kMessageIcon = "notify_icon_small";

  virtual ~LocalNotifications() = default;
  /// Plans `notification` to show `delaySeconds` from now.
  virtual void Schedule(const LocalNotification& notification) = 0;
  /// Drops every notification of the app that has not shown yet.
  virtual void CancelAll() = 0;
  /// The planned notifications, soonest first.
  virtual std::vector<PendingNotification> Pending() const = 0;
  /// The callback data of the notification whose tap opened the app; empty when the app was
  /// opened otherwise. Handed out once per launch, so a reward it carries is paid once even when
  /// the scene that asks is loaded again.
  virtual std::optional<std::string> TakeOpeningNotification() = 0;

  /// The installed service (a DesktopNotifications when none was installed).
  static LocalNotifications& Get();
  /// Installs `service` for every later call; null installs a fresh DesktopNotifications.
  static void Set(std::unique_ptr<LocalNotifications> service);
};

}  // namespace fr
