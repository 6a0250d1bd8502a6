#pragma once
#include <string>
#include <vector>

namespace fr {

/// The application as the operating system sees it: its identifier, its product name, links
/// opened in the browser or store, and leaving the app. On desktop opened links are logged and
/// kept (the host may also hand them to the system opener); on Android these are the
/// activity's calls.
class Application {
 public:
  /// The app identifier ("com.norvik.flockrun"); the remote documents are named after it.
  static const std::string& identifier();
  static void SetIdentifier(std::string id);
  /// The product name ("Flockrun").
  static const std::string& productName();

  /// True for the link schemes the game opens: http, https and market.
  static bool IsOpenableLink(const std::string& url);
  /// Opens `url` in the browser or store. Links of other schemes (javascript:, file:, intent:,
  /// ...) are refused with a log line and false.
  static bool OpenURL(const std::string& url);
  /// Links opened so far in this run, oldest first (desktop; tests read them).
  static const std::vector<std::string>& OpenedLinks();
  static void ClearOpenedLinks();
  /// Desktop: also pass opened links to the system opener (xdg-open). Off by default, so tests
  /// and headless runs never start a browser.
  static void SetUseSystemOpener(bool on);

  /// Keeps the screen from dimming and locking while the game runs (Android's keep-screen-on
  /// flag; on desktop the screen saver is held off while the window is open).
  static void KeepScreenOn(bool on);
  static bool keepScreenOn();

  /// Sends the app to the background (Android's moveTaskToBack) and ends it (finish).
  static void Quit();
  /// True once Quit was asked for, or a quit signal came (QuitSignals); the host ends its
  /// frame loop.
  static bool quitRequested();
  static void ResetQuit();
};

}  // namespace fr
