#include "platform/anim/AnimContentRoot.h"

#ifndef FLOCK_CONTENT_DIR
#define FLOCK_CONTENT_DIR "content"
#endif

namespace fr {
namespace {
std::string& Root() {
  static std::string root = FLOCK_CONTENT_DIR;
  return root;
}
}  // namespace

const std::string& AnimContentRoot::ContentRoot() { return Root(); }

void AnimContentRoot::SetContentRoot(std::string path) { Root() = std::move(path); }

std::string AnimContentRoot::AnimFile(std::string_view name, std::string_view suffix) {
  std::string s = Root();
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
