/*
 * Keeps the process-wide application state: the identifier, the links opened, the screen flag and
 * the quit request. Links pass a scheme check before they are recorded and, if enabled, handed to
 * xdg-open in a child process. A quit can come from Quit or from a signal, and both end in the
 * same flag that the host polls.
 */
#include "platform/services/Application.h"

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>

#include "platform/core/Log.h"
#include "platform/services/QuitSignals.h"

namespace fr {

namespace {
std::string appId = "com.norvik.flockrun";
std::vector<std::string> opened;
bool systemOpener = false;
bool quitAsked = false;
bool screenOn = false;

std::string SchemeOf(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return "";
  std::string s;
  for (size_t i = 0; i < colon; ++i) {
    // The cast matters: isalnum and tolower are undefined for negative char values, which bytes
    // above 0x7f can be.
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "";
    s.push_back(char(std::tolower(c)));
  }
  return s;
}
}  // namespace

const std::string& Application::identifier() { return appId; }
void Application::SetIdentifier(std::string id) { appId = std::move(id); }
const std::string& Application::productName() {
  static const std::string name = "Flockrun";
  return name;
}

bool Application::IsOpenableLink(const std::string& url) {
  // Control characters are refused anywhere in the link, which also keeps line breaks out of the
  // log.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  const std::string scheme = SchemeOf(url);
  // "market:" is 7 characters long, so something must follow the colon.
  if (scheme == "market") return url.size() > 7;
  return (scheme == "http" || scheme == "https") && url.find("://") == scheme.size();
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableLink(url)) {
    Log::Info("link refused (only http, https and market links open): '" + url + "'");
    return false;
  }
  Log::Info("open link " + url);
  // True means the link was accepted and recorded; the result of the system opener is not
  // reported.
  opened.push_back(url);
  if (systemOpener) {
    const pid_t pid = fork();
    if (pid == 0) {
      // The link is passed as a single argument without a shell, so its characters are not
      // interpreted by one.
      execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
      // Reached only if xdg-open could not be started. _exit ends the child without running the
      // exit handlers and buffer flushes it inherited from the game.
      _exit(127);
    }
  }
  return true;
}

const std::vector<std::string>& Application::OpenedLinks() { return opened; }
void Application::ClearOpenedLinks() { opened.clear(); }
void Application::SetUseSystemOpener(bool on) { systemOpener = on; }

void Application::KeepScreenOn(bool on) {
  screenOn = on;
  // Without a window (headless, tests) SDL has no video and these do nothing.
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}
bool Application::keepScreenOn() { return screenOn; }

void Application::Quit() {
  Log::Info("application quit requested");
  quitAsked = true;
}
bool Application::quitRequested() {
  // A quit signal (SIGTERM, SIGINT) asks for the same quit; it is told once.
  if (!quitAsked && QuitSignals::Received() != 0) {
    Log::Info("application quit requested by signal " + std::to_string(QuitSignals::Received()));
    quitAsked = true;
  }
  return quitAsked;
}
void Application::ResetQuit() { quitAsked = false; }  // a quit signal stays asked for

}  // namespace fr
