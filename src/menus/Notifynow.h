#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

/// The notification scheduler: when its scene starts it opens the notification reward page if
/// a reward notification opened the game, then (unless "Stopnotification" is 1) cancels the
/// pending notifications and plans one per slot, counted from now.
class Notifynow : public Component {
 public:
  static inline Ref<Notifynow> Instance;

  std::string title;
  std::string content;                           ///< text of the notification being planned
  std::vector<std::string> Allnotificaiontexts;  ///< one text per slot (content)
  std::vector<int> AllTimervalueinhrs{24, 72, 168, 216, 264, 312, 360, 408, 456, 504, 552, 600, 648, 696};
  int Timervalueinhrs = 10;        ///< delay of the notification being planned, hours
  int Notificationindexvalue = 0;  ///< slot being planned

  void Awake() override;
  void OnDestroy() override;
  /// Opens the notification reward page (called by name 0.5 s after a reward launch).
  void OpenRewardPage();
  /// Plans one notification from `content` and `Timervalueinhrs`, carrying `NotificationType`.
  void SetNotifications(const std::string& NotificationType);
};

}  // namespace fr
