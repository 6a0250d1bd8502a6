#pragma once
#include <string>
#include <vector>

namespace fr {

/// The maker's Android web-view activity "com.norvik.webviewhandler.WebViewActivity", reached
/// through its static methods by name (SetToastObj, LoadDummyExitView, LoadDummyMoreGamesView,
/// ShowToastMessage, showMoreGamesView, showExitView, hideWebView, FBShare, shareIt). On
/// desktop the calls are logged and kept; a toast is drawn on screen for two seconds (Toast),
/// and pages are opened as links after a scheme check.
class WebViewActivity {
 public:
  static constexpr const char* ClassName = "com.norvik.webviewhandler.WebViewActivity";

  /// Calls the static method `method` with `args`. Returns false (and logs an error) for a
  /// method the activity does not have.
  static bool CallStatic(const std::string& method, const std::vector<std::string>& args = {});
  /// Every call made so far, as "method(arg1,arg2)" (desktop; tests read them).
  static const std::vector<std::string>& Calls();
  static void ClearCalls();
  /// The toast on screen, "" when none (shown for 2 s of real time, Toast).
  static std::string CurrentToast();
};

}  // namespace fr
