/*
 * Turns scene and resource names into paths under one root folder and reads such files whole. The
 * root and the overlay live in function-local statics shared by the whole process, so a change
 * applies to paths built afterwards, not to ones already returned by Scene or Resource.
 */
#include "platform/content/ContentPaths.h"

#include <fstream>
#include <sstream>

#include "platform/core/ContentError.h"

namespace fr {
namespace {
std::filesystem::path& RootRef() {
  static std::filesystem::path root = FLOCK_CONTENT_DIR;
  return root;
}
std::filesystem::path& OverlayRef() {
  static std::filesystem::path overlay;
  return overlay;
}
}  // namespace

void ContentPaths::SetResourceOverlay(std::filesystem::path folder) { OverlayRef() = std::move(folder); }

const std::filesystem::path& ContentPaths::Root() { return RootRef(); }
void ContentPaths::SetRoot(std::filesystem::path root) { RootRef() = std::move(root); }

std::filesystem::path ContentPaths::Scene(std::string_view name) {
  return Root() / "scenes" / (std::string(name) + ".json");
}

std::filesystem::path ContentPaths::Resource(std::string_view path) {
  const std::string file = std::string(path) + ".json";
  if (!OverlayRef().empty()) {
    std::error_code ec;
    auto over = OverlayRef() / file;
    // The error_code overload answers false instead of throwing, so a missing overlay file falls
    // through to the root's own.
    if (std::filesystem::is_regular_file(over, ec)) return over;
  }
  return Root() / "resources" / file;
}

std::string ContentPaths::Display(const std::filesystem::path& file) {
  std::error_code ec;
  auto rel = std::filesystem::relative(file, Root(), ec);
  // A path starting with ".." lies outside the root, as an overlay file may, and is shown whole.
  if (ec || rel.empty() || rel.native().rfind("..", 0) == 0) return file.string();
  return "content/" + rel.generic_string();
}

std::string ContentPaths::ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(Display(file), "", "", "cannot open the file");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace fr
