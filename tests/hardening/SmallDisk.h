#pragma once
// A small tmpfs mounted for one test, and a filler file that takes all of its free space: the
// full disk of a phone or a laptop, for real. Mounting needs root (CI runs as root); without it
// the test skips and says why.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fr::test {

class SmallDisk {
 public:
  explicit SmallDisk(const std::string& size = "8m") {
    std::string pattern = (std::filesystem::temp_directory_path() / "flock-disk-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      why_ = std::string("mkdtemp: ") + std::strerror(errno);
      return;
    }
    path_ = pattern;
    const std::string options = "size=" + size;
    if (mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      why_ = "cannot mount a " + size + " tmpfs on " + path_.string() + " (" + std::strerror(errno) +
             "); the full-disk tests need root";
      return;
    }
    mounted_ = true;
  }
  ~SmallDisk() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool ok() const { return mounted_; }
  const std::string& why() const { return why_; }
  const std::filesystem::path& path() const { return path_; }

  /// Writes a filler file until the disk refuses another byte. True when the disk is full.
  bool Fill() {
    const int fd = ::open((path_ / ".filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return false;
    std::vector<char> block(64 * 1024, 'x');
    for (size_t size = block.size(); size > 0; size /= 2)
      while (::write(fd, block.data(), size) == ssize_t(size)) {
      }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
  }
  /// Gives the space back.
  void Free() {
    std::error_code ec;
    std::filesystem::remove(path_ / ".filler", ec);
  }

 private:
  std::filesystem::path path_;
  std::string why_;
  bool mounted_ = false;
};

}  // namespace fr::test
