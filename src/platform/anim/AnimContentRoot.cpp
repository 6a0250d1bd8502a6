#include "platform/anim/AnimContentRoot.h"

#include "platform/content/ContentPaths.h"

namespace fr {
namespace {
/// A folder of animation content set apart from the game's content; empty: follow ContentPaths.
std::string& OwnRoot() {
  static std::string root;
  return root;
}
}  // namespace

const std::string& AnimContentRoot::ContentRoot() {
  if (!OwnRoot().empty()) return OwnRoot();
  static thread_local std::string followed;
  followed = ContentPaths::Root().string();
  return followed;
}

void AnimContentRoot::SetContentRoot(std::string path) {
  // The content folder itself (what a test puts back) means following it again.
  OwnRoot() = path == ContentPaths::Root().string() ? std::string() : std::move(path);
}

std::string AnimContentRoot::AnimFile(std::string_view name, std::string_view suffix) {
  std::string s = ContentRoot();
  s += "/anim/";
  s += name;
  s += suffix;
  return s;
}

bool AnimContentRoot::IsValidName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    if (slash == std::string_view::npos) slash = name.size();
    const std::string_view part = name.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    start = slash + 1;
  }
  return true;
}

}  // namespace fr
