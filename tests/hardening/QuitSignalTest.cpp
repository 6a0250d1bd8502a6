// SIGTERM and SIGINT (a shutdown, a `kill`, Ctrl-C) end the flockrun program the way a quit
// does: it leaves through its normal end, so the preference store is closed cleanly (its
// write-ahead journal folded back into the file and removed) and the session's scratch folder
// is gone.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "prefs/TempDir.h"

extern char** environ;

namespace fr::test {
namespace {

namespace fs = std::filesystem;

struct Ended {
  bool exited = false;  ///< left through its normal end (not killed by the signal)
  int signal = 0;       ///< the signal that killed it, when it was killed
  std::string output;
};

// Starts flockrun with `args` and TMPDIR at `tmp`, waits until its output shows `once`, sends
// `signal` and collects the rest of its output and how it ended.
Ended SignalWhenSeen(const std::vector<std::string>& args, const fs::path& tmp, const std::string& once, int signal) {
  Ended e;
  int out[2];
  if (pipe(out) != 0) return e;
  std::vector<std::string> words = {FLOCK_PROGRAM};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {"TMPDIR=" + tmp.string()};
  for (char** v = environ; *v; ++v)
    if (std::string(*v).rfind("TMPDIR=", 0) != 0 && std::string(*v).rfind("DISPLAY=", 0) != 0) env.emplace_back(*v);
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return e;
  }
  bool sent = false;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  for (;;) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 200) > 0) {
      char buffer[4096];
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      e.output.append(buffer, size_t(n));
    }
    if (!sent && e.output.find(once) != std::string::npos) {
      kill(pid, signal);
      sent = true;
    }
    if (std::chrono::steady_clock::now() > giveUp) {
      kill(pid, SIGKILL);  // hung: the test fails below
      break;
    }
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  e.exited = WIFEXITED(status);
  e.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  if (!sent) e.output += "\n(the signal was never sent)";
  return e;
}

std::vector<fs::path> ScratchFolders(const fs::path& tmp) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(tmp))
    if (entry.path().filename().string().rfind("flockrun_session_", 0) == 0) found.push_back(entry.path());
  return found;
}

class QuitSignal : public testing::TestWithParam<int> {};

TEST_P(QuitSignal, InTheSessionRemovesItsScratchFolder) {
  TempDir tmp;
  const Ended e = SignalWhenSeen({"--headless", "--autopilot", "--until-level", "5"}, tmp.Path(),
                                 "page=menu action=play", GetParam());
  EXPECT_TRUE(e.exited) << "ended by signal " << e.signal << "\n" << e.output;
  EXPECT_NE(e.output.find("application quit requested by signal " + std::to_string(GetParam())), std::string::npos)
      << e.output;
  EXPECT_TRUE(ScratchFolders(tmp.Path()).empty());
}

TEST_P(QuitSignal, InALevelRangeClosesTheStoreCleanly) {
  TempDir tmp, data;
  const Ended e = SignalWhenSeen({"--headless", "--autopilot", "--levels", "1-20", "--data-dir", data.Path().string()},
                                 tmp.Path(), "\nlevel=1 kind=", GetParam());
  EXPECT_TRUE(e.exited) << "ended by signal " << e.signal << "\n" << e.output;
  EXPECT_TRUE(fs::exists(data.Path() / "prefs.sqlite"));
  // A store closed cleanly has folded its journal back into the file; a killed one leaves it.
  EXPECT_FALSE(fs::exists(data.Path() / "prefs.sqlite-wal")) << e.output;
  EXPECT_EQ(e.output.find("level=20 "), std::string::npos) << "the range was not cut short";
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, QuitSignal, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& p) {
                           return std::string(p.param == SIGTERM ? "Term" : "Int");
                         });

}  // namespace
}  // namespace fr::test
