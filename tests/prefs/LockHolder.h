#pragma once
// Another process holding a store's write lock, for tests of a store that is held.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace fr {

// Another process holds the store's write lock until told to let go (a tool, a second copy of
// the game stuck mid-write).
class LockHolder {
 public:
  explicit LockHolder(const std::filesystem::path& file) {
    int locked[2], release[2];
    // Close-on-exec: a program the test starts must not keep the release pipe open.
    if (pipe2(locked, O_CLOEXEC) != 0 || pipe2(release, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(locked[0]);
      close(release[1]);
      sqlite3* db = nullptr;
      char ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                    ? 'L'
                    : 'x';
      if (write(locked[1], &ok, 1) != 1) _exit(2);
      char c;
      while (read(release[0], &c, 1) < 0) {
      }
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      _exit(0);
    }
    close(locked[1]);
    close(release[0]);
    releaseFd_ = release[1];
    char c = 0;
    held_ = read(locked[0], &c, 1) == 1 && c == 'L';
    close(locked[0]);
  }
  ~LockHolder() { Release(); }
  bool held() const { return held_; }
  void Release() {
    if (releaseFd_ < 0) return;
    close(releaseFd_);
    releaseFd_ = -1;
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
  int releaseFd_ = -1;
  bool held_ = false;
};

}  // namespace fr
