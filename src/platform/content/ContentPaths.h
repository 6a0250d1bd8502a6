#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace fr {

/// Where content files live: the folder holding build.json, scenes/, resources/, anim/,
/// sounds/. Defaults to the source tree's content folder; the host may move it.
class ContentPaths {
 public:
  static const std::filesystem::path& Root();
  static void SetRoot(std::filesystem::path root);
  /// content/scenes/<name>.json
  static std::filesystem::path Scene(std::string_view name);
  /// content/resources/<path>.json, or the overlay's file of that path when there is one.
  static std::filesystem::path Resource(std::string_view path);
  /// A folder laid over content/resources: a resource found there wins (test courses, mods).
  /// Empty: none.
  static void SetResourceOverlay(std::filesystem::path folder);
  /// Reads a whole text file; throws ContentError naming the file when it cannot.
  static std::string ReadText(const std::filesystem::path& file);
  /// The file's path relative to the content root, for error messages.
  static std::string Display(const std::filesystem::path& file);
};

}  // namespace fr
