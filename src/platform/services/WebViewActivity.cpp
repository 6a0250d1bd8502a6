#include "platform/services/WebViewActivity.h"

#include <chrono>
#include <set>

#include "platform/core/Log.h"
#include "platform/services/Application.h"

namespace fr {

namespace {
std::vector<std::string> calls;
std::string toast;
std::chrono::steady_clock::time_point toastAt;
const std::set<std::string> kMethods = {"SetToastObj",       "LoadDummyExitView", "LoadDummyMoreGamesView",
                                        "ShowToastMessage",  "showMoreGamesView", "showExitView",
                                        "hideWebView",       "FBShare",           "shareIt"};
}  // namespace

bool WebViewActivity::CallStatic(const std::string& method, const std::vector<std::string>& args) {
  if (!kMethods.count(method)) {
    Log::Error(std::string(ClassName) + " has no method " + method);
    return false;
  }
  std::string line = method + "(";
  for (size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + args[i];
  line += ")";
  calls.push_back(line);
  if (method == "ShowToastMessage" && !args.empty()) {
    toast = args[0];
    toastAt = std::chrono::steady_clock::now();
    Log::Info("toast: " + toast);
  } else if ((method == "showMoreGamesView" || method == "showExitView") && !args.empty()) {
    Application::OpenURL(args[0]);
  } else if (method == "FBShare" && !args.empty()) {
    Application::OpenURL("https://www.facebook.com/sharer/sharer.php?u=" + args[0]);
  }
  return true;
}

const std::vector<std::string>& WebViewActivity::Calls() { return calls; }
void WebViewActivity::ClearCalls() { calls.clear(); }

std::string WebViewActivity::CurrentToast() {
  if (toast.empty()) return "";
  if (std::chrono::steady_clock::now() - toastAt > std::chrono::seconds(2)) toast.clear();
  return toast;
}

}  // namespace fr
