#include "platform/net/DataFolder.h"

#include <fstream>
#include <optional>
#include <system_error>

#include "platform/prefs/PlayerPrefs.h"

namespace fr {

namespace {
std::optional<std::filesystem::path> folder;
}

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
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace fr
