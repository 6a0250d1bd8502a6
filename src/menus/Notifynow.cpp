/*
 * Handles a reward notification that opened the game, then plans the next set of local
 * notifications. Awake does both in that order. For each slot it fills content and
 * Timervalueinhrs, which SetNotifications reads, so they must be set before that call.
 */
#include "menus/Notifynow.h"

#include "menus/NotificationRewardHandlerNew.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Application.h"
#include "platform/services/LocalNotifications.h"

namespace fr {

void Notifynow::Awake() {
  Instance = this;
  if (auto opened = LocalNotifications::Get().TakeOpeningNotification()) {
    if (*opened == "Reward") {
      Log::Info("-------- Show Reward Popup");
      // The page is looked up when the call runs; the half second gives its Awake time to set
      // Instance.
      Invoke("OpenRewardPage", 0.5f);
    } else {
      Log::Info("------ No Reward For this Notification");
    }
  }
  // A stored 1 ends Awake before CancelAll, so this start neither cancels nor plans anything; the
  // reward check has already run.
  if (PlayerPrefs::GetInt("Stopnotification", 0) == 1) return;
  LocalNotifications::Get().CancelAll();
  // One pass per text; each pass plans the next slot from the saved starting slot, so a start
  // plans every slot once (slots 0 and 1 carry the reward).
  const int first = PlayerPrefs::GetInt("Notificationtimerindex", 0);
  for (size_t pass = 0; pass < Allnotificaiontexts.size(); ++pass) {
    // In 64 bits: a stored slot near the top of int's range must not wrap into the table.
    const long long slot = static_cast<long long>(first) + static_cast<long long>(pass);
    // With 5 entries in both lists and first = 3, the passes give slots 3 to 7: 3 and 4 are
    // planned, 5 to 7 are skipped.
    if (slot < 0 || slot >= static_cast<long long>(Allnotificaiontexts.size()) ||
        slot >= static_cast<long long>(AllTimervalueinhrs.size()))
      continue;
    Notificationindexvalue = int(slot);
    Timervalueinhrs = AllTimervalueinhrs[size_t(slot)];
    content = Allnotificaiontexts[size_t(slot)];
    SetNotifications(slot < 2 ? "Reward" : "General");
  }
}

void Notifynow::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void Notifynow::OpenRewardPage() {
  if (NotificationRewardHandlerNew* page = NotificationRewardHandlerNew::Instance.Get())
    page->Open();
  else
    Log::Info("------ no notification reward page in the scene");
}

void Notifynow::SetNotifications(const std::string& NotificationType) {
  LocalNotification n;
  n.id = Random::Range(0, 2147483646);
  // Widened before the multiplication, so a large hour count does not overflow int; 24 hours give
  // 86400 s.
  n.delaySeconds = int64_t(Timervalueinhrs) * 3600;
  n.title = Application::productName();
  n.message = " " + content;
  n.sound = true;
  n.vibrate = true;
  n.ticker = "Ticker";
  n.vibrationPattern = {500, 500, 500, 500, 500, 500};
  n.lights = true;
  n.lightOnMs = 1000;
  n.lightOffMs = 1000;
  n.lightColor = Color{1, 0, 0, 1};
  n.smallIcon = LocalNotifications::kMessageIcon;
  n.smallIconColor = Color{0, 0.5f, 0, 1};
  n.executeMode = NotificationExecuteMode::Inexact;
  n.importance = NotificationImportance::Max;
  n.largeIcon = "app_icon";
  // Awake tests for the exact text "Reward", so the type passed in must keep that spelling.
  n.callbackData = NotificationType;
  LocalNotifications::Get().Schedule(n);
}

}  // namespace fr
