/*
 * Finds the folder the game reads its content from and hands it to the loaders. UseContentFolder
 * walks the list ContentCandidates builds from the option and ProgramDir, and stops at the first
 * folder holding a build.json.
 */
#include "ContentLocation.h"

#include "platform/anim/AnimContentRoot.h"
#include "platform/content/ContentPaths.h"
#include "platform/core/Log.h"

#ifndef FLOCK_INSTALL_CONTENT_FROM_BIN
#define FLOCK_INSTALL_CONTENT_FROM_BIN "../share/flockrun"
#endif

namespace fr {

std::filesystem::path ProgramDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::vector<std::filesystem::path> ContentCandidates(const std::string& contentDirOption,
                                                     const std::filesystem::path& programDir) {
  if (!contentDirOption.empty()) return {contentDirOption};
  std::vector<std::filesystem::path> folders;
  // From a program in /opt/flock/bin the default gives /opt/flock/share/flockrun, worked out on
  // the text alone. An empty programDir is left out, as the result would hang on the working
  // directory.
  if (!programDir.empty()) folders.push_back((programDir / FLOCK_INSTALL_CONTENT_FROM_BIN).lexically_normal());
  folders.emplace_back(FLOCK_CONTENT_DIR);
  return folders;
}

bool UseContentFolder(const std::string& contentDirOption, std::string* error) {
  std::string looked;
  for (const auto& folder : ContentCandidates(contentDirOption, ProgramDir())) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / "build.json", ec)) {
      // Both roots are set together, so scenes and animation read from the same folder.
      ContentPaths::SetRoot(folder);
      AnimContentRoot::SetContentRoot(folder.string());
      Log::Info("content: " + folder.string());
      return true;
    }
    looked += (looked.empty() ? "" : ", ") + folder.string();
  }
  if (error) *error = "no content folder with a build.json (looked in " + looked + "); give --content-dir DIR";
  return false;
}

}  // namespace fr
