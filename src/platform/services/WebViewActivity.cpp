/*
 * Stands in for static calls to a web-view activity. A known method name is recorded as one text
 * line, then a few methods also act: a toast is shown or a link opened. The record is one list
 * shared by the whole program, and it grows until ClearCalls.
 */
#include "platform/services/WebViewActivity.h"

#include <set>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/services/Application.h"
#include "platform/ui/Toast.h"

namespace fr {

namespace {
std::vector<std::string> calls;
const std::set<std::string> kMethods = {"SetToastObj",      "LoadDummyExitView", "LoadDummyMoreGamesView",
                                        "ShowToastMessage", "showMoreGamesView", "showExitView",
                                        "hideWebView",      "FBShare",           "shareIt"};
}  // namespace

bool WebViewActivity::CallStatic(const std::string& method, const std::vector<std::string>& args) {
  // Names must match in case; a refused call leaves no record.
  if (!kMethods.count(method)) {
    Log::Error(std::string(ClassName) + " has no method " + method);
    return false;
  }
  // FBShare with the arguments a and b is recorded as "FBShare(a,b)".
  std::string line = method + "(";
  for (size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + args[i];
  line += ")";
  calls.push_back(line);
  // Only the first argument is acted on; with none, the call is just recorded and still returns
  // true.
  if (method == "ShowToastMessage" && !args.empty()) {
    Toast::Show(args[0]);
  } else if ((method == "showMoreGamesView" || method == "showExitView") && !args.empty()) {
    Application::OpenURL(args[0]);
  } else if (method == "FBShare" && !args.empty()) {
    // The shared link is one parameter of the sharer's address.
    Application::OpenURL("https://www.facebook.com/sharer/sharer.php?u=" + HttpClient::EscapeURL(args[0]));
  }
  return true;
}

const std::vector<std::string>& WebViewActivity::Calls() { return calls; }
void WebViewActivity::ClearCalls() { calls.clear(); }

std::string WebViewActivity::CurrentToast() { return Toast::Current(); }

}  // namespace fr
