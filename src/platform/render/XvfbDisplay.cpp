/*
 * Runs a private Xvfb server as a child process and points this process's environment at it, so
 * that windows opened afterwards appear there. Start launches the server, waits on a pipe for its
 * display number and only then changes the environment, after saving the old values. Stop ends the
 * server and puts those values back.
 */
#include "platform/render/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace fr {
namespace {

// Walks the colon-separated entries of PATH and skips empty ones: "/usr/bin::/bin" tries two
// directories. The error_code overload keeps an unreadable directory from throwing.
bool OnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest(path);
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    std::error_code ec;
    const auto candidate = std::filesystem::path(dir) / program;
    if (!dir.empty() && std::filesystem::exists(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

}  // namespace

bool XvfbDisplay::Installed() { return OnPath("Xvfb"); }

XvfbDisplay::~XvfbDisplay() { Stop(); }

bool XvfbDisplay::Start(int width, int height, std::string* error) {
  Stop();
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    Stop();
    return false;
  };
  if (!Installed()) return fail("Xvfb is not installed (apt-get install xvfb)");
  int fds[2];
  if (pipe(fds) != 0) return fail("no pipe for Xvfb");
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // The child inherits the pipe's write end, and the server is told its descriptor number as text.
  const std::string fd = std::to_string(fds[1]);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return fail("cannot start Xvfb");
  }
  if (pid == 0) {
    close(fds[0]);
    // Quiet, and holding none of the caller's pipes: the server's chatter is not the test's
    // output, and a reader of the caller's output must not wait for the server to end.
    const int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, STDIN_FILENO);
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "+extension",
           "GLX", static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit skips the exit handlers and buffered output copied from
    // the parent.
    _exit(127);
  }
  pid_ = pid;
  // The parent must drop its write end, or a server that dies early would never show up as end of
  // file.
  close(fds[1]);
  // The server writes its display number and a newline once it accepts clients.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  while (true) {
    // The 15 s limit applies to each wait for a byte; a timeout or end of file also ends the loop.
    if (poll(&p, 1, 15000) <= 0) break;
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) return fail("Xvfb did not start (no display number within 15 s)");
  display_ = ":" + number;

  const char* names[4] = {"DISPLAY", "LIBGL_ALWAYS_SOFTWARE", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY"};
  for (int i = 0; i < 4; ++i) {
    const char* v = std::getenv(names[i]);
    // The last field tells an unset variable from an empty one, so Stop can unset it again.
    saved_[i] = {names[i], v ? v : "", v != nullptr};
  }
  setenv("DISPLAY", display_.c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  unsetenv("WAYLAND_DISPLAY");
  return true;
}

void XvfbDisplay::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    // Waits for the child to end, so that no zombie process remains.
    waitpid(pid_, &status, 0);
  }
  pid_ = -1;
  // display_ is filled just before the environment changes, so a Start that failed earlier
  // restores nothing.
  if (!display_.empty()) {
    for (const SavedVar& s : saved_) {
      if (s.name.empty()) continue;
      if (s.was)
        setenv(s.name.c_str(), s.value.c_str(), 1);
      else
        unsetenv(s.name.c_str());
    }
  }
  display_.clear();
}

}  // namespace fr
