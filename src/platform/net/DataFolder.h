#pragma once
#include <filesystem>
#include <string>

namespace fr {

/// The app's persistent data folder: the preference store's folder, which also keeps the
/// downloaded cross-promotion videos and the analytics log. The host sets it from --data-dir;
/// until then it is PlayerPrefs::DefaultDataDir().
class DataFolder {
 public:
  static std::filesystem::path Path();
  /// Moves the folder (made when missing on first write, not here).
  static void Set(std::filesystem::path folder);
  /// `name` reduced to a safe file name for this folder: only the part after the last '/' or
  /// '\', control characters dropped; "", "." and ".." (and names of dots only) give "".
  /// Names that come from outside (remote documents) pass here before they touch the folder.
  static std::string SafeName(const std::string& name);
  /// Path() / SafeName(name), or an empty path when the safe name is empty.
  static std::filesystem::path FileFor(const std::string& name);
  /// Writes `bytes` to FileFor(name) through a temporary file and a rename, so a half-written
  /// file is never taken for a finished one: the write, the sync and the close are checked
  /// before the rename. False on failure, with the old file as it was and nothing left behind;
  /// the failure is told once in the log per file, until a write of that file succeeds.
  static bool WriteFile(const std::string& name, const std::string& bytes);
};

}  // namespace fr
