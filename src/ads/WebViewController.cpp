/*
 * Passes calls between the game and the web-view activity, with two flags recording which page the
 * game believes is showing. The back action reads them to choose between hiding a page and showing
 * the exit page. LoadDummyUrls depends on the manager's links, so XMLLoadHandler calls it once
 * they are read.
 */
#include "ads/WebViewController.h"

#include <cctype>

#include "ads/AdManager.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include "platform/services/WebViewActivity.h"

namespace fr {

void WebViewController::Awake() { instance = this; }
void WebViewController::Start() { SetToastObj(); }
void WebViewController::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void WebViewController::SetToastObj() { WebViewActivity::CallStatic("SetToastObj"); }

void WebViewController::LoadDummyUrls() {
  AdManager* m = AdManager::instance.Get();
  if (!m) return;
  WebViewActivity::CallStatic("LoadDummyExitView", {m->ExitLink});
  WebViewActivity::CallStatic("LoadDummyMoreGamesView", {m->MgLink});
}

void WebViewController::ShowToastMsg(const std::string& msg) {
  Log::Info("----------- callToShowToastMsg");
  WebViewActivity::CallStatic("ShowToastMessage", {msg});
}

void WebViewController::ShowMoreGames() {
  AdManager* m = AdManager::instance.Get();
  showWebView = true;
  WebViewActivity::CallStatic("showMoreGamesView", {m ? m->MgLink : std::string(), Application::identifier()});
}

// One press does one step: it hides the more-games page, else the exit page, else opens the exit
// page. So two presses with nothing open show the exit page and hide it again.
void WebViewController::BackPressedAction() {
  if (showWebView) {
    WebViewActivity::CallStatic("hideWebView");
    showWebView = false;
  } else if (showExitView) {
    WebViewActivity::CallStatic("hideWebView");
    showExitView = false;
  } else {
    AdManager* m = AdManager::instance.Get();
    WebViewActivity::CallStatic("showExitView", {m ? m->ExitLink : std::string(), Application::identifier()});
    showExitView = true;
  }
}

// One unfit character refuses the whole text. The cast to unsigned char is needed because
// std::isalnum is undefined for negative values other than EOF.
void WebViewController::OpenLink(const std::string& str) {
  Log::Info("---------- OpenLink=" + str);
  // The activity passes an app identifier: letters, digits, dots and underscores only.
  for (char c : str)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) {
      Log::Info("---------- OpenLink refused: not an app identifier");
      return;
    }
  Application::OpenURL("market://details?id=" + str);
}

void WebViewController::ExitApp(const std::string&) {
  Log::Info("----------ExitApp---");
  Application::Quit();
}

// Without clearing both flags, the next back press would try to hide a page instead of opening the
// exit page.
void WebViewController::vantelhideWebView(const std::string&) {
  showWebView = false;
  showExitView = false;
}

}  // namespace fr
