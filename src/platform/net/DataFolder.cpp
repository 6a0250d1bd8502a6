#include "platform/net/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fr {

namespace {
std::optional<std::filesystem::path> folder;

// Files whose last write failed and was told; told again only after a write of them succeeds.
std::set<std::string>& FailuresTold() {
  static std::set<std::string> told;
  return told;
}

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Writes `bytes` to `temp`, syncs and closes it, checking each step, then renames it over
// `target` and syncs the folder. Buffered streams report a full disk only when they flush at
// close, where nobody looks; here every step that can fail is looked at before the rename, so
// a failure leaves `target` as it was and no `temp` behind.
bool WriteWhole(const std::filesystem::path& temp, const std::filesystem::path& target, const std::string& bytes,
                std::string& error) {
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Errno("open");
    return false;
  }
  bool ok = true;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? Errno("write") : "write: no progress";
      ok = false;
    } else {
      done += size_t(n);
    }
  }
  if (ok && ::fsync(fd) != 0) {
    error = Errno("fsync");
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = Errno("close");
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    error = Errno("rename");
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself lives in the folder: sync it so the new name survives a power cut.
  const std::string dir = target.parent_path().empty() ? "." : target.parent_path().string();
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}
}  // namespace

std::filesystem::path DataFolder::Path() { return folder ? *folder : PlayerPrefs::DefaultDataDir(); }

void DataFolder::Set(std::filesystem::path f) { folder = std::move(f); }

std::string DataFolder::SafeName(const std::string& name) {
  const size_t cut = name.find_last_of("/\\");
  const std::string tail = cut == std::string::npos ? name : name.substr(cut + 1);
  std::string out;
  for (unsigned char c : tail)
    if (c >= 0x20 && c != 0x7f && c != ':') out.push_back(char(c));
  if (out.find_first_not_of('.') == std::string::npos) return "";
  return out;
}

std::filesystem::path DataFolder::FileFor(const std::string& name) {
  const std::string safe = SafeName(name);
  if (safe.empty()) return {};
  return Path() / safe;
}

bool DataFolder::WriteFile(const std::string& name, const std::string& bytes) {
  const auto target = FileFor(name);
  if (target.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  auto temp = target;
  temp += ".part";
  std::string error;
  if (!WriteWhole(temp, target, bytes, error)) {
    if (FailuresTold().insert(target.string()).second)
      Log::Error("data folder: cannot write " + target.string() + " (" + error + "); the file is left as it was");
    return false;
  }
  FailuresTold().erase(target.string());
  return true;
}

}  // namespace fr
