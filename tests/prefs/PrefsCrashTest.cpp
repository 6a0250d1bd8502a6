// A writer process is killed at random moments in the middle of saving coins and levels; each
// time, the store must open cleanly and hold every value whose write had returned.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/prefs/SqlitePrefsBackend.h"

namespace fr {
namespace {

// The values the writer keeps raising. Each write stores the old value + 1.
enum Slot : int32_t { kCoins, kUnlocked, kSelected, kVideoName, kSlots };

constexpr const char* kVideoPrefix = "video_";

// What the writer sends after a write returned: which value, and what it now is.
struct Ack {
  int32_t slot;
  int32_t value;
};

// Reads all four values from a store; the video name's number is read back out of its string.
std::array<int, kSlots> ReadSlots(const SqlitePrefsBackend& prefs) {
  const std::string name = prefs.GetString("GameVideoFileName_1", kVideoPrefix + std::string("0"));
  return {prefs.GetInt("STORECOINS", 0), prefs.GetInt("UnlockedLevel", 1), prefs.GetInt("SelectedLevel", 1),
          std::stoi(name.substr(std::string(kVideoPrefix).size()))};
}

void SendAck(int fd, Slot slot, int value) {
  const Ack ack{slot, value};
  if (write(fd, &ack, sizeof ack) != static_cast<ssize_t>(sizeof ack)) _exit(4);
}

// The child: plays the game's writes as fast as it can until it is killed. Never returns.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int ackFd) {
  SqlitePrefsOptions options;
  options.onError = [](const std::string& m) { std::fprintf(stderr, "writer: %s\n", m.c_str()); };
  SqlitePrefsBackend prefs(file, options);
  if (!prefs.IsPersistent()) _exit(3);
  for (unsigned step = 0;; ++step) {
    // Coins: read, add, write, as the pages do.
    const int coins = prefs.GetInt("STORECOINS", 0) + 1;
    prefs.SetInt("STORECOINS", coins);
    SendAck(ackFd, kCoins, coins);
    if (step % 3 == 0) {
      // The level advance: unlocked first, then selected.
      const int unlocked = prefs.GetInt("UnlockedLevel", 1) + 1;
      prefs.SetInt("UnlockedLevel", unlocked);
      SendAck(ackFd, kUnlocked, unlocked);
      prefs.SetInt("SelectedLevel", unlocked);
      SendAck(ackFd, kSelected, unlocked);
    }
    if (step % 4 == 0) {
      const int n = ReadSlots(prefs)[kVideoName] + 1;
      prefs.SetString("GameVideoFileName_1", kVideoPrefix + std::to_string(n));
      SendAck(ackFd, kVideoName, n);
    }
  }
}

// Takes every ack waiting in the pipe (or, with a timeout, arriving before it) into `last`.
// Returns false at end of file.
bool Drain(int fd, std::array<int, kSlots>& last, int& count, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return true;
  Ack acks[256];
  const ssize_t got = read(fd, acks, sizeof acks);
  if (got <= 0) return got < 0 && errno == EINTR;
  // Acks are 8 bytes and pipes deliver writes of that size whole.
  for (size_t i = 0; i < static_cast<size_t>(got) / sizeof(Ack); ++i) {
    last[acks[i].slot] = acks[i].value;
    ++count;
  }
  return true;
}

// Takes every ack left once the writer is dead, up to end of file.
void DrainToEnd(int fd, std::array<int, kSlots>& last, int& count) {
  Ack acks[256];
  for (;;) {
    const ssize_t got = read(fd, acks, sizeof acks);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    for (size_t i = 0; i < static_cast<size_t>(got) / sizeof(Ack); ++i) {
      last[acks[i].slot] = acks[i].value;
      ++count;
    }
  }
}

TEST(PrefsCrash, AKilledWriterLosesNoAcknowledgedWrite) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "data" / "prefs.sqlite";
  constexpr int kKills = 200;
  constexpr const char* kSlotNames[kSlots] = {"STORECOINS", "UnlockedLevel", "SelectedLevel", "GameVideoFileName_1"};

  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayUs(0, 25000);  // from inside the open to well into the writes
  std::array<int, kSlots> stored = {0, 1, 1, 0};         // what the store held after the last kill
  int totalAcks = 0;

  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunWriter(file, fds[1]);
    }
    close(fds[1]);

    // Let it write for a random moment, taking its acks as they come, then kill it.
    std::array<int, kSlots> acked = stored;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(random));
    while (std::chrono::steady_clock::now() < deadline) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (!Drain(fds[0], acked, totalAcks, static_cast<int>(left.count()))) break;
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    DrainToEnd(fds[0], acked, totalAcks);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself (exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";

    // The store opens cleanly and holds each acknowledged value, or the one write after it
    // that committed before its ack could be sent. The selected level's next write is the
    // unlocked level, which may be ahead by more than one after a kill inside a level advance.
    std::vector<std::string> errors;
    SqlitePrefsOptions options;
    options.onError = [&](const std::string& m) { errors.push_back(m); };
    SqlitePrefsBackend prefs(file, options);
    ASSERT_TRUE(prefs.IsPersistent());
    ASSERT_TRUE(errors.empty()) << errors.front();
    const std::array<int, kSlots> now = ReadSlots(prefs);
    for (int s = 0; s < kSlots; ++s) {
      const int next = s == kSelected ? now[kUnlocked] : acked[s] + 1;
      ASSERT_TRUE(now[s] == acked[s] || now[s] == next)
          << kSlotNames[s] << " holds " << now[s] << " after an acknowledged " << acked[s];
    }
    stored = now;
  }
  // Guards the test itself: the writer must have been writing, not only starting up.
  EXPECT_GE(totalAcks, kKills / 10) << "the writer hardly wrote; the kills proved little";
  std::printf("%d acknowledged writes over %d kills; coins reached %d\n", totalAcks, kKills, stored[kCoins]);
}

}  // namespace
}  // namespace fr
